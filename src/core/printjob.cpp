#include "core/printjob.h"

using namespace Qt::StringLiterals;

namespace core {
namespace {

enum : int { kStopped = 5, kCanceled = 7, kAborted = 8, kCompleted = 9 };

constexpr qint64 kUnreachableForMs = 2000;

// A printer-state-reason without its severity suffix (RFC 8011: -report, -warning, -error).
QString keyword(QString reason)
{
    for (const QLatin1StringView suffix :
         {QLatin1StringView("-report"), QLatin1StringView("-warning"), QLatin1StringView("-error")})
        if (reason.endsWith(suffix))
            return reason.chopped(suffix.size());
    return reason;
}

bool anyOf(const QStringList& reasons, std::initializer_list<QLatin1StringView> wanted)
{
    for (const QString& reason : reasons)
        for (const QLatin1StringView w : wanted)
            if (keyword(reason) == w)
                return true;
    return false;
}

// What CUPS's network backends (socket, ipp, lpd) say while they retry a
// device that does not answer, with no reason beside it: in English, and in
// Japanese as CUPS's own catalogue gives it for a job sent from a Japanese
// desktop.
bool retryingMessage(const QString& message)
{
    static const QStringList kMessages{
        u"The printer may not exist or is unavailable at this time."_s,
        u"The printer is unreachable at this time."_s,
        u"The printer is not responding."_s,
        u"Unable to locate printer."_s,
        u"プリンターは現在存在しないか、使用できないようです。"_s,
        u"プリンターには現在到達できません。"_s,
        u"プリンターが応答していません。"_s,
        u"プリンターが見つかりません。"_s,
    };
    return kMessages.contains(message.trimmed());
}

// What CUPS and its backends report when the device does not answer: the
// printer's reasons or message while a backend retries, the job's reasons
// once a backend has given up and the job waits for the printer.
bool deviceUnreachable(const PrintReport& r)
{
    using L = QLatin1StringView;
    return anyOf(r.printerReasons, {L("connecting-to-device"), L("offline"), L("timed-out"), L("shutdown")})
           || (r.jobState != 0 && retryingMessage(r.printerMessage))
           || (anyOf(r.jobReasons, {L("resources-are-not-ready"), L("printer-stopped")}) && r.printerState != kStopped)
           || (r.printerState == kStopped && !anyOf(r.printerReasons, {L("paused")}));
}

} // namespace

std::optional<PrintOutcome> PrintJobWatch::observe(const PrintReport& r, qint64 atMs)
{
    if (r.jobState == 0 && !r.accepting)
        return PrintOutcome::Refused;
    if (r.jobState == kCompleted)
        return PrintOutcome::Printed;
    if (r.jobState == kCanceled || r.jobState == kAborted)
        return PrintOutcome::NotPrinted;
    if (deviceUnreachable(r)) {
        if (!m_unreachableSince)
            m_unreachableSince = atMs;
        return atMs - *m_unreachableSince >= kUnreachableForMs ? std::optional(PrintOutcome::Unreachable)
                                                               : std::nullopt;
    }
    m_unreachableSince.reset();
    if (r.printerState == kStopped)
        return PrintOutcome::Paused;
    return std::nullopt;
}

} // namespace core
