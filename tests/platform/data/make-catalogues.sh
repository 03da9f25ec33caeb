#!/bin/sh
# Makes the catalogues GeoNamesGeocoderTest reads instead of the library's: each names one city
# (by its GeoNames id) with a word found nowhere in the data, so a test sees which were read.
#   de  good, little-endian: Munich is "Testhausen"
#   nl  good, big-endian: Cologne is "Probestadt"
#   xa  cut short in its tables: Prague is "Kaputtburg"
#   xb  its first string's offset past the end: Moscow is "Fehlerdorf"
#   xc  in another encoding: Beijing is "Latinstadt"
#   xd  not a catalogue at all (empty)
set -e
cd "$(dirname "$0")/catalogues"

catalogue() { # language endianness charset id name
    mkdir -p "$1/LC_MESSAGES"
    printf 'msgid ""\nmsgstr "Content-Type: text/plain; charset=%s\\n"\n\nmsgid "%s"\nmsgstr "%s"\n' "$3" "$4" "$5" \
        | msgfmt --endianness="$2" -o "$1/LC_MESSAGES/geonames.mo" -
}

catalogue de little UTF-8 2867714 Testhausen
catalogue nl big UTF-8 2886242 Probestadt
catalogue xa little UTF-8 3067696 Kaputtburg
head -c 40 xa/LC_MESSAGES/geonames.mo > xa/LC_MESSAGES/cut && mv xa/LC_MESSAGES/cut xa/LC_MESSAGES/geonames.mo
catalogue xb little UTF-8 524901 Fehlerdorf
# The originals' table starts at 28; its first entry's offset is at 32.
printf '\377\377\377\177' | dd of=xb/LC_MESSAGES/geonames.mo bs=1 seek=32 conv=notrunc 2>/dev/null
catalogue xc little ISO-8859-1 1816670 Latinstadt
mkdir -p xd/LC_MESSAGES && : > xd/LC_MESSAGES/geonames.mo
