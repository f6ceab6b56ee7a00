/*
 * Builds the IPP requests that ask CUPS about a printer or a job, and hands it a file to print. A
 * look goes through one shared request helper, which turns a refusal and a missing answer into the
 * same empty response, and copies the attributes it finds into a report. The printer address a
 * look needs is worked out beforehand from the queue's name. Nothing is kept between calls: the
 * caller passes the connection each time.
 */
#include "ui/linux/cupsrequests.h"

#include <QFile>
#include <QStringList>

namespace ui::cups {
namespace {

// First value of the attribute, whatever its type tag, since IPP_TAG_ZERO matches any; a null
// string where the answer lacks it.
QString stringOf(ipp_t* response, const char* name)
{
    ipp_attribute_t* a = library().ippFindAttribute(response, name, IPP_TAG_ZERO);
    return a ? QString::fromUtf8(library().ippGetString(a, 0, nullptr)) : QString();
}

QStringList stringsOf(ipp_t* response, const char* name)
{
    QStringList list;
    if (ipp_attribute_t* a = library().ippFindAttribute(response, name, IPP_TAG_ZERO))
        for (int i = 0; i < library().ippGetCount(a); ++i)
            list.append(QString::fromUtf8(library().ippGetString(a, i, nullptr)));
    return list;
}

// Asks for attributes of the printer (job 0) or of one of its jobs; none when CUPS did not answer.
Response ask(http_t* http, const QByteArray& printerUri, int job, std::initializer_list<const char*> wanted)
{
    const CupsLibrary& c = library();
    // Job 0 stands for "no job", so it picks the printer's operation and leaves job-id out below.
    ipp_t* request = c.ippNewRequest(job ? IPP_OP_GET_JOB_ATTRIBUTES : IPP_OP_GET_PRINTER_ATTRIBUTES);
    c.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri.constData());
    if (job)
        c.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    c.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, c.cupsUser());
    c.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(wanted.size()), nullptr,
                    wanted.begin());
    Response response(c.cupsDoRequest(http, request, "/")); // the request is CUPS's to free
    // Codes up to this one are IPP's successes. An error such as "not found" still comes with a
    // response, which is freed here so that callers test one thing only.
    if (response && c.ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        response.reset();
    return response;
}

// A list of print options, freed when it goes.
class Options {
public:
    Options() = default;
    ~Options() { library().cupsFreeOptions(m_count, m_options); }
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;
    void add(const char* name, const char* value)
    {
        // Adding may move the array and changes the count, so both are stored anew each time; a
        // name added twice replaces its value and the count stays.
        m_count = library().cupsAddOption(name, value, m_count, &m_options);
    }
    int count() const { return m_count; }
    cups_option_t* options() const { return m_options; }

private:
    int m_count = 0;
    cups_option_t* m_options = nullptr;
};

} // namespace

std::optional<core::PrintReport> look(http_t* http, const QByteArray& printerUri, int job)
{
    const CupsLibrary& c = library();
    core::PrintReport report;
    const Response printer =
        ask(http, printerUri, 0,
            {"printer-is-accepting-jobs", "printer-state", "printer-state-reasons", "printer-state-message"});
    if (!printer)
        return std::nullopt;
    if (ipp_attribute_t* a = c.ippFindAttribute(printer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        report.accepting = c.ippGetBoolean(a, 0);
    if (ipp_attribute_t* a = c.ippFindAttribute(printer.get(), "printer-state", IPP_TAG_ENUM))
        report.printerState = c.ippGetInteger(a, 0);
    report.printerReasons = stringsOf(printer.get(), "printer-state-reasons");
    report.printerMessage = stringOf(printer.get(), "printer-state-message");
    if (job) {
        const Response answer = ask(http, printerUri, job, {"job-state", "job-state-reasons"});
        // A report with the printer's half alone is dropped, so a caller never takes default job
        // fields for the job's state.
        if (!answer)
            return std::nullopt;
        if (ipp_attribute_t* a = c.ippFindAttribute(answer.get(), "job-state", IPP_TAG_ENUM))
            report.jobState = c.ippGetInteger(a, 0);
        report.jobReasons = stringsOf(answer.get(), "job-state-reasons");
    }
    return report;
}

QByteArray printerUriOf(http_t* http, const QByteArray& printer)
{
    const CupsLibrary& c = library();
    // "office/draft" gives "office": an instance is only a set of saved options on a queue and has
    // no address of its own.
    const int slash = printer.indexOf('/');
    const QByteArray name = slash < 0 ? printer : printer.left(slash);
    QByteArray uri;
    if (cups_dest_t* dest = c.cupsGetNamedDest(http, name.constData(), nullptr)) {
        // Copied before the destination that owns the text is freed; a missing option leaves the
        // address empty and leads to the fallback below.
        uri = c.cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
        c.cupsFreeDests(1, dest);
    }
    if (uri.isEmpty()) {
        char assembled[HTTP_MAX_URI];
        // Assembled rather than joined by hand, so that characters a URI can't hold are
        // percent-encoded, a space as %20.
        c.httpAssembleURIf(HTTP_URI_CODING_ALL, assembled, sizeof assembled, "ipp", nullptr, "localhost", c.ippPort(),
                           "/printers/%s", name.constData());
        uri = assembled;
    }
    return uri;
}

int printFile(http_t* http, const QByteArray& printer, const QString& file, const QByteArray& media, bool landscape)
{
    Options options;
    options.add("media", media.constData());
    // An upright page leaves the option out altogether.
    if (landscape)
        options.add("landscape", "");
    return library().cupsPrintFile2(http, printer.constData(), QFile::encodeName(file).constData(), "Tavimora",
                                    options.count(), options.options());
}

} // namespace ui::cups
