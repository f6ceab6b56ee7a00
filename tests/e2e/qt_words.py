#!/usr/bin/python3
"""The words Qt supplies, as a screen reader reads them: the real program with
the desktop's language unset (LC_ALL=C.UTF-8) and no printer, in an Xvfb of
its own, read through AT-SPI.

A person measures, presses ｐｒｉｎｔ and meets the box that says there is no
printer, answers はい, meets the file dialog and cancels it. Not one name of
a button, label or column there may be one of Qt's English words. Qt shows
a text box's context menu to AT-SPI as nothing at all: tst_qtwords reads it
from the widget.

  TAVIMORA_BIN   the program
"""
import re
import sys

from screen_reader import answer_until_result, end_by, run_program, wait_for
from xserver import Failure, run_on_desktop

# Words of the program's own that are not Japanese.
OWN_WORDS = {"Tavimora", "PDF", "END", "START", "STOP", "logMAR", "cm", "mm", "OK"}


def english(name):
    """Whether a name is English to a Japanese reader: no kana, kanji or
    full-width form, and a Latin word that is not one of the program's."""
    if any(ord(c) >= 0x3000 for c in name):
        return False
    return any(word not in OWN_WORDS for word in re.findall(r"[A-Za-z]{2,}", name))


def read_names(reader, window, roles):
    """The names of the window's controls of these roles, their ends trimmed."""
    return sorted({name.strip() for role, name, _ in reader.controls(window) if role in roles and name.strip()})


def check_words(what, names):
    found = [name for name in names if english(name)]
    if found:
        raise Failure("%s: Qt's English words %s (all: %s)" % (what, found, names))
    print("qt_words: %s: %s" % (what, names), flush=True)


def walk_through(reader):
    a = reader.atspi
    top = wait_for("Form1", lambda: reader.window("Form1"))
    reader.type_into(top, "① ＴＶ画面までの距離の入力", "250")
    reader.press(top, "Ⅱ 視力測定モードへ")
    form4 = wait_for("Form4", lambda: reader.window("Form4"))
    answer_until_result(reader, form4)
    reader.press(form4, "ｐｒｉｎｔ")
    box = wait_for("the box that says there is no printer", lambda: reader.window("Tavimora"))
    buttons = read_names(reader, box, (a.ROLE_PUSH_BUTTON,))
    if buttons != ["いいえ(N)", "はい(Y)"]:
        raise Failure("the question box's buttons read %s" % buttons)
    check_words("the question box", read_names(reader, box, (a.ROLE_PUSH_BUTTON, a.ROLE_LABEL)))

    reader.press(box, "はい(Y)")
    dialog = wait_for("the save dialog", lambda: reader.window("PDF ファイルとして保存"))
    # Its labels, buttons (the tool buttons are named by what they do), the
    # columns of its file list; the file and folder names in it are the user's.
    roles = (a.ROLE_PUSH_BUTTON, a.ROLE_LABEL, a.ROLE_COLUMN_HEADER, a.ROLE_TOGGLE_BUTTON, a.ROLE_CHECK_BOX)
    names = wait_for("the save dialog's controls", lambda: read_names(reader, dialog, roles))
    for needed in ("保存(S)", "キャンセル"):
        if needed not in names:
            raise Failure("the save dialog has no button %r (names: %s)" % (needed, names))
    check_words("the save dialog", names)
    reader.press(dialog, "キャンセル")
    wait_for("the save dialog to close", lambda: reader.window("PDF ファイルとして保存") is None)

    form4 = wait_for("Form4", lambda: reader.window("Form4"))
    end_by(reader, form4, "ＥＮＤ")


def main():
    return run_on_desktop("qt_words", lambda *desktop: run_program(*desktop, walk_through))


if __name__ == "__main__":
    sys.exit(main())
