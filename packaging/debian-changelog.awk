# Writes a Debian changelog from CHANGELOG.md: each "## VERSION (YYYY-MM-DD)"
# heading and the "- " items under it become one entry, wrapped under 80 columns.
#   awk -v package=NAME -v maintainer="Name <mail>" -v out=FILE -f debian-changelog.awk CHANGELOG.md
function wrap(text,    n, words, i, line) {
    n = split(text, words, " ")
    line = "  *"
    for (i = 1; i <= n; i++) {
        if (length(line " " words[i]) > 78) {
            print line > out
            line = "   "
        }
        line = line " " words[i]
    }
    print line > out
}
function flush_item() {
    if (item != "") wrap(item)
    item = ""
}
function flush_entry(    cmd, when) {
    flush_item()
    if (version == "") return
    cmd = "date -R -u -d '" date " 12:00:00'"
    cmd | getline when
    close(cmd)
    print "" > out
    print " -- " maintainer "  " when > out
}
/^## [0-9]/ {
    flush_entry()
    if (version != "") print "" > out
    version = $2
    date = $3
    gsub(/[()]/, "", date)
    print package " (" version ") unstable; urgency=medium" > out
    print "" > out
    next
}
version != "" && /^- / { flush_item(); item = substr($0, 3); next }
version != "" && item != "" && /^  +[^ ]/ { sub(/^ +/, ""); item = item " " $0; next }
END { flush_entry() }
