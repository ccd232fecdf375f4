#!/bin/sh
# Writes the manual page of wirko-cli (section 1) from its own --help and
# --version, so the page says what the program says.
#   make-manpage.sh WIRKO_CLI OUTPUT
# A line of the help text that starts in the first column with a short title
# and a colon ("Polecenia:", "Kod wyjścia: ...") starts a section; the first
# one ("Użycie: ...") gives the synopsis. Everything else is kept line for
# line, as the help lays it out.
set -eu
cli=$1
out=$2
version=$("$cli" --version)
"$cli" --help | awk -v version="$version" '
function escape(text) {
  gsub(/\\/, "\\e", text)
  gsub(/-/, "\\-", text)
  if (text ~ /^[.\047]/) text = "\\&" text
  return text
}
function upper(text) {
  text = toupper(text)
  gsub(/ą/, "Ą", text); gsub(/ć/, "Ć", text); gsub(/ę/, "Ę", text)
  gsub(/ł/, "Ł", text); gsub(/ń/, "Ń", text); gsub(/ó/, "Ó", text)
  gsub(/ś/, "Ś", text); gsub(/ź/, "Ź", text); gsub(/ż/, "Ż", text)
  return text
}
function flush_blank() { if (blank && open) print ""; blank = 0 }
function begin_text() { if (!open) { print ".nf"; open = 1 } }
function end_text() { if (open) { print ".fi"; open = 0 }; blank = 0 }
BEGIN {
  print "\047\\\" -*- coding: UTF-8 -*-"
  print ".TH WIRKO\\-CLI 1 \"\" \"" escape(version) "\" \"Polecenia użytkownika\""
  print ".SH NAZWA"
  print "wirko\\-cli \\- narzędzia edytora Wirko bez okna"
}
{
  colon = index($0, ":")
  title = colon > 1 ? substr($0, 1, colon - 1) : ""
  if (title != "" && title !~ /^ / && title !~ /[("\047.,\[-]/ && length(title) <= 30 &&
      (colon == length($0) || substr($0, colon + 1, 1) == " ")) {
    end_text()
    rest = substr($0, colon + 1)
    sub(/^ +/, "", rest)
    if (!synopsis_done) {
      print ".SH SKŁADNIA"
      print escape(rest)
      print ".SH OPIS"
      synopsis_done = 1
    } else {
      print ".SH " upper(title)
      if (rest != "") { begin_text(); print escape(rest) }
    }
    next
  }
  if ($0 ~ /^ *$/) { blank = 1; next }
  flush_blank()
  begin_text()
  print escape($0)
}
END { end_text() }
' > "$out.tmp"
mv "$out.tmp" "$out"
