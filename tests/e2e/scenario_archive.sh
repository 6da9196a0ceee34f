#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release archive holds one folder named like it with the program, the
# sample config.ini, the guide, the licence and the third-party notices
# (zlib, which the program links), nothing else. Unpacked, the program starts
# from that folder with no other file, takes the sample's hotkeys, and writes
# its captures and the remembered region there.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin archive
[[ -f ${E2E_ARCHIVE:-} ]] || e2e_fail "no release archive at ${E2E_ARCHIVE:-<unset>}"
folder=$(basename "$E2E_ARCHIVE" .zip)

mkdir -p "$E2E_DIR/unpacked"
(cd "$E2E_DIR/unpacked" && cmake -E tar xf "$E2E_ARCHIVE") || e2e_fail "cannot unpack $E2E_ARCHIVE"
listing=$(cd "$E2E_DIR/unpacked" && find . -mindepth 1 | LC_ALL=C sort)
expected=$(printf '%s\n' "./$folder" "./$folder/Morrowlin.exe" "./$folder/config.ini" "./$folder/使用说明.txt" \
    "./$folder/LICENSE.txt" "./$folder/THIRD-PARTY-NOTICES.txt" | LC_ALL=C sort)
# Text recognition: its DLL beside the program, its data in tessdata.
if [[ ${E2E_ARCHIVE_TEXT:-} == 1 ]]; then
    expected=$(printf '%s\n' "$expected" "./$folder/MorrowlinText.dll" "./$folder/tessdata" \
        "./$folder/tessdata/chi_sim.traineddata" "./$folder/tessdata/eng.traineddata" | LC_ALL=C sort)
fi
[[ $listing == "$expected" ]] || e2e_fail "the archive holds:
$listing
expected:
$expected"
E2E_APP=$E2E_DIR/unpacked/$folder

# The guide opens as UTF-8 in Notepad (byte-order mark), the sample is in the
# users' code page; both with CRLF line ends.
must "the guide has no UTF-8 byte-order mark" e2e_check starts-with efbbbf "$E2E_APP/使用说明.txt"
iconv -f GBK -t UTF-8 "$E2E_APP/config.ini" >/dev/null || e2e_fail "config.ini is not in GBK"
! grep -qv $'\r$' "$E2E_APP/config.ini" || e2e_fail "config.ini has lines without CRLF"
# The licence is the repository's; the notices carry zlib's, whose terms ask
# that it stays with the program; both open in Notepad (CRLF).
for file in LICENSE.txt THIRD-PARTY-NOTICES.txt; do
    ! grep -qv $'\r$' "$E2E_APP/$file" || e2e_fail "$file has lines without CRLF"
done
must "LICENSE.txt is not the repository's licence" e2e_check same-text "$(dirname "$0")/../../LICENSE" "$E2E_APP/LICENSE.txt"
must "THIRD-PARTY-NOTICES.txt is not the repository's notices" \
    e2e_check same-text "$(dirname "$0")/../../res/THIRD-PARTY-NOTICES.txt" "$E2E_APP/THIRD-PARTY-NOTICES.txt"
for line in '^zlib ' 'Jean-loup Gailly and Mark Adler' 'This notice may not be removed or altered'; do
    grep -q "$line" "$E2E_APP/THIRD-PARTY-NOTICES.txt" || e2e_fail "THIRD-PARTY-NOTICES.txt lacks zlib's notice ($line)"
done
if [[ ${E2E_ARCHIVE_TEXT:-} == 1 ]]; then
    # Tesseract and its data under Apache-2.0, Leptonica under BSD-2-Clause.
    for line in '^Tesseract OCR ' '^Tesseract language data' '^Leptonica ' 'Apache License' \
        'Redistribution and use in source and binary forms'; do
        grep -q "$line" "$E2E_APP/THIRD-PARTY-NOTICES.txt" || e2e_fail "THIRD-PARTY-NOTICES.txt lacks the engine's notices ($line)"
    done
fi
[[ $(e2e_config_values key1 key2 path l t w h) == "key1=CTRL+Q key2=CTRL+W path=<none> l=<none> t=<none> w=<none> h=<none>" ]] ||
    e2e_fail "the sample config.ini sets: $(e2e_config_values key1 key2 path l t w h)"

e2e_start_program
e2e_driver wait-tray-count 1 || e2e_fail "the tray icon is not shown"
for combination in ctrl+q ctrl+w; do
    [[ $(e2e_driver hotkey-state "$combination") == taken ]] || e2e_fail "$combination is not registered"
done

e2e_overlay_copy ctrl+q 100 120 301 221
e2e_wait_config "l=1500 t=1800 w=3015 h=1515" l t w h

e2e_driver hotkey ctrl+w || e2e_fail "cannot press CTRL+W"
e2e_expect_capture "$E2E_APP/cap" 101 121 199 99 "the direct capture"
e2e_expect_running

# The archive's engine and data are found beside the program: the pattern
# holds no text, which it says rather than that something is missing.
if [[ ${E2E_ARCHIVE_TEXT:-} == 1 ]]; then
    must "no overlay for 文字识别 appeared" e2e_open_overlay ctrl+q
    must "cannot drag for 文字识别" e2e_driver mouse-drag 300 300 500 400
    e2e_sync
    must "cannot press Ctrl+O" e2e_driver hotkey ctrl+o
    must "the archive's program says no text is there" e2e_driver wait-text 文字识别 Edit#0 未识别到文字
    must "cannot close the 文字识别 window" e2e_driver hotkey esc
    must "Esc left the 文字识别 window open" e2e_driver wait-no-window 文字识别 MorrowlinText
    e2e_expect_running
fi
