/*
 * Turns a built-in text table and the system's time zone ids into two lists of cities and searches
 * both. The table is parsed line by line, and a city goes into the first list when the system
 * knows its zone; the second list derives a city from the zone id itself. Each list is built on
 * first use and kept for the rest of the run, beside a folded copy of its searchable texts. List
 * and copy share positions, so a search compares folded text at an index and returns the city at
 * that same index. Naming a zone reads the table directly instead of building the list.
 */
#include "places/Cities.h"

#include "places/Fold.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QTimeZone>

#include <optional>

namespace Cities {

namespace {

// Everything between the parentheses is data, so a comment placed inside would be read as a line
// of the table. Line order carries meaning: Bangalore stands first among the Asia/Kolkata lines,
// so it names that zone. The search does not compare the fourth field; a short form such as NY is
// found because it is also listed as an alias.
const char16_t catalogueText[] = uR"cities(Bangalore|India|Asia/Kolkata|BLR|Bengaluru
Mumbai|India|Asia/Kolkata|BOM|Bombay
Delhi|India|Asia/Kolkata|DEL|New Delhi
Gurgaon|India|Asia/Kolkata|GGN|Gurugram
Chennai|India|Asia/Kolkata|MAA|Madras
Kolkata|India|Asia/Kolkata|CCU|Calcutta
Hyderabad|India|Asia/Kolkata|HYD
Pune|India|Asia/Kolkata|PNQ
Ahmedabad|India|Asia/Kolkata|AMD
Kochi|India|Asia/Kolkata|COK|Cochin
Goa|India|Asia/Kolkata|GOI
Karachi|Pakistan|Asia/Karachi|KHI
Lahore|Pakistan|Asia/Karachi|LHE
Islamabad|Pakistan|Asia/Karachi|ISB
Dhaka|Bangladesh|Asia/Dhaka|DAC
Colombo|Sri Lanka|Asia/Colombo|CMB
Kathmandu|Nepal|Asia/Kathmandu|KTM
Thimphu|Bhutan|Asia/Thimphu|THI
Malé|Maldives|Indian/Maldives|MLE|Male
Singapore|Singapore|Asia/Singapore|SIN
Kuala Lumpur|Malaysia|Asia/Kuala_Lumpur|KL
Jakarta|Indonesia|Asia/Jakarta|JKT
Bali|Indonesia|Asia/Makassar|DPS|Denpasar
Bangkok|Thailand|Asia/Bangkok|BKK
Ho Chi Minh City|Vietnam|Asia/Ho_Chi_Minh|SGN|Saigon
Hanoi|Vietnam|Asia/Ho_Chi_Minh|HAN
Manila|Philippines|Asia/Manila|MNL
Yangon|Myanmar|Asia/Yangon|RGN|Rangoon
Phnom Penh|Cambodia|Asia/Phnom_Penh|PNH
Hong Kong|China|Asia/Hong_Kong|HK
Shanghai|China|Asia/Shanghai|SHA
Beijing|China|Asia/Shanghai|BJS|Peking
Shenzhen|China|Asia/Shanghai|SZX
Taipei|Taiwan|Asia/Taipei|TPE
Seoul|South Korea|Asia/Seoul|SEL
Tokyo|Japan|Asia/Tokyo|TYO
Osaka|Japan|Asia/Tokyo|OSA
Ulaanbaatar|Mongolia|Asia/Ulaanbaatar|ULN
Almaty|Kazakhstan|Asia/Almaty|ALA
Tashkent|Uzbekistan|Asia/Tashkent|TAS
Dubai|United Arab Emirates|Asia/Dubai|DXB
Abu Dhabi|United Arab Emirates|Asia/Dubai|AUH
Doha|Qatar|Asia/Qatar|DOH
Riyadh|Saudi Arabia|Asia/Riyadh|RUH
Jeddah|Saudi Arabia|Asia/Riyadh|JED
Muscat|Oman|Asia/Muscat|MCT
Kuwait City|Kuwait|Asia/Kuwait|KWI
Manama|Bahrain|Asia/Bahrain|BAH|Bahrain
Tel Aviv|Israel|Asia/Jerusalem|TLV
Jerusalem|Israel|Asia/Jerusalem|JRS
Amman|Jordan|Asia/Amman|AMM
Beirut|Lebanon|Asia/Beirut|BEY
Tehran|Iran|Asia/Tehran|THR
Istanbul|Türkiye|Europe/Istanbul|IST
London|United Kingdom|Europe/London|LON
Edinburgh|United Kingdom|Europe/London|EDI
Manchester|United Kingdom|Europe/London|MAN
Dublin|Ireland|Europe/Dublin|DUB
Paris|France|Europe/Paris|PAR
Brussels|Belgium|Europe/Brussels|BRU
Amsterdam|Netherlands|Europe/Amsterdam|AMS
The Hague|Netherlands|Europe/Amsterdam|HAG
Luxembourg|Luxembourg|Europe/Luxembourg|LUX
Berlin|Germany|Europe/Berlin|BER
Frankfurt|Germany|Europe/Berlin|FRA
Munich|Germany|Europe/Berlin|MUC
Zurich|Switzerland|Europe/Zurich|ZRH
Geneva|Switzerland|Europe/Zurich|GVA
Vienna|Austria|Europe/Vienna|VIE
Rome|Italy|Europe/Rome|ROM
Milan|Italy|Europe/Rome|MIL
Madrid|Spain|Europe/Madrid|MAD
Barcelona|Spain|Europe/Madrid|BCN
Lisbon|Portugal|Europe/Lisbon|LIS
Copenhagen|Denmark|Europe/Copenhagen|CPH
Stockholm|Sweden|Europe/Stockholm|STO
Oslo|Norway|Europe/Oslo|OSL
Helsinki|Finland|Europe/Helsinki|HEL
Tallinn|Estonia|Europe/Tallinn|TLL
Warsaw|Poland|Europe/Warsaw|WAW
Prague|Czechia|Europe/Prague|PRG
Budapest|Hungary|Europe/Budapest|BUD
Athens|Greece|Europe/Athens|ATH
Bucharest|Romania|Europe/Bucharest|BUH
Kyiv|Ukraine|Europe/Kyiv|KYV|Kiev
Moscow|Russia|Europe/Moscow|MOW
Reykjavik|Iceland|Atlantic/Reykjavik|REK
Cairo|Egypt|Africa/Cairo|CAI
Lagos|Nigeria|Africa/Lagos|LOS
Accra|Ghana|Africa/Accra|ACC
Nairobi|Kenya|Africa/Nairobi|NBO
Addis Ababa|Ethiopia|Africa/Addis_Ababa|ADD
Kigali|Rwanda|Africa/Kigali|KGL
Johannesburg|South Africa|Africa/Johannesburg|JNB
Cape Town|South Africa|Africa/Johannesburg|CPT
Casablanca|Morocco|Africa/Casablanca|CAS
Port Louis|Mauritius|Indian/Mauritius|MRU|Mauritius
New York|United States|America/New_York|NYC|NY|Manhattan
Boston|United States|America/New_York|BOS
Washington, DC|United States|America/New_York|DC|Washington
Philadelphia|United States|America/New_York|PHL
Atlanta|United States|America/New_York|ATL
Miami|United States|America/New_York|MIA
Cleveland|United States|America/New_York|CLE
Pittsburgh|United States|America/New_York|PIT
Detroit|United States|America/Detroit|DTW
Toronto|Canada|America/Toronto|YYZ
Montreal|Canada|America/Toronto|YUL
Ottawa|Canada|America/Toronto|YOW
Halifax|Canada|America/Halifax|YHZ
St. John's|Canada|America/St_Johns|YYT
Chicago|United States|America/Chicago|CHI
Dallas|United States|America/Chicago|DFW
Houston|United States|America/Chicago|HOU
Austin|United States|America/Chicago|AUS
Minneapolis|United States|America/Chicago|MSP
Denver|United States|America/Denver|DEN
Salt Lake City|United States|America/Denver|SLC
Calgary|Canada|America/Edmonton|YYC
Phoenix|United States|America/Phoenix|PHX
Los Angeles|United States|America/Los_Angeles|LA
San Francisco|United States|America/Los_Angeles|SF|Silicon Valley
San Jose|United States|America/Los_Angeles|SJC
Seattle|United States|America/Los_Angeles|SEA
Portland|United States|America/Los_Angeles|PDX
Las Vegas|United States|America/Los_Angeles|LAS
Vancouver|Canada|America/Vancouver|YVR
Anchorage|United States|America/Anchorage|ANC
Honolulu|United States|Pacific/Honolulu|HNL|Hawaii
Mexico City|Mexico|America/Mexico_City|MEX
Panama City|Panama|America/Panama|PTY
Bogotá|Colombia|America/Bogota|BOG|Bogota
Lima|Peru|America/Lima|LIM
Caracas|Venezuela|America/Caracas|CCS
Santiago|Chile|America/Santiago|SCL
Buenos Aires|Argentina|America/Argentina/Buenos_Aires|BUE
São Paulo|Brazil|America/Sao_Paulo|SAO|Sao Paulo
Rio de Janeiro|Brazil|America/Sao_Paulo|RIO
Sydney|Australia|Australia/Sydney|SYD
Canberra|Australia|Australia/Sydney|CBR
Melbourne|Australia|Australia/Melbourne|MEL
Brisbane|Australia|Australia/Brisbane|BNE
Adelaide|Australia|Australia/Adelaide|ADL
Perth|Australia|Australia/Perth|PER
Auckland|New Zealand|Pacific/Auckland|AKL
Wellington|New Zealand|Pacific/Auckland|WLG
Fiji|Fiji|Pacific/Fiji|SUV|Suva)cities";

// Both texts folded already. q holds no leading space, so a word begins with q exactly where q
// follows a space; a q with a space inside can only match the whole text.
bool matchesByWords(QStringView folded, QStringView q)
{
    // An empty q would match every text here, so callers must rule it out first, as search() does.
    if (folded.startsWith(q))
        return true;
    // "rio de" has already matched "rio de janeiro" above, while "de jan" ends here with no match.
    if (q.contains(u' '))
        return false;
    // Tries the start of each later word: for "new york" and "yor", the space is at 3 and the
    // slice from 4, "york", begins with q.
    for (qsizetype at = folded.indexOf(u' '); at >= 0; at = folded.indexOf(u' ', at + 1)) {
        if (folded.sliced(at + 1).startsWith(q))
            return true;
    }
    return false;
}

// The texts the search compares, folded once: folding every candidate on every keystroke cost a
// millisecond a search.
struct FoldedCity {
    QString name;
    QStringList aliases;
    QString country;
};

} // namespace

// The view points into the static array, so it and the pieces split from it stay valid for the
// whole run.
QStringView catalogue()
{
    // The array's size counts the terminating null; without the subtraction the last line's alias
    // would end in a null character.
    return QStringView(catalogueText, std::size(catalogueText) - 1);
}

bool isKnownZone(const QByteArray& id, const QSet<QByteArray>& listed)
{
    // The set lookup stands first so that a zone is opened only for an id the list lacks. An empty
    // id never counts as known.
    return !id.isEmpty() && (listed.contains(id) || QTimeZone(id).isValid());
}

namespace {
// Reads one table line into a City, or gives nothing when it has fewer than four fields. Empty
// fields are kept by the split, so a blank one does not shift those after it.
std::optional<City> cityOfLine(QStringView rawLine)
{
    const QString line = trimSpacesAndTabs(rawLine.toString());
    const QStringList fields = line.split(u'|');
    if (fields.size() < 4)
        return std::nullopt;
    // Whatever follows the fourth field is an alias: the New York line gives NY and Manhattan, and
    // the Karachi line, with exactly four fields, gives an empty list.
    return City{fields[0], fields[1], fields[2], fields[3], fields.mid(4)};
}
} // namespace

const QList<City>& curated()
{
    // The initialiser runs once, on the first call, and the returned reference stays valid
    // afterwards. The system's zones are therefore sampled at that moment.
    static const QList<City> list = [] {
        // Looking an id up in the system's list costs far less than opening its zone file; an id the list
        // lacks is still given its chance as a zone.
        const QList<QByteArray> available = QTimeZone::availableTimeZoneIds();
        const QSet<QByteArray> listed(available.begin(), available.end());
        QList<City> out;
        for (const QStringView rawLine : catalogue().split(u'\n', Qt::SkipEmptyParts)) {
            const std::optional<City> city = cityOfLine(rawLine);
            // A city with an unknown zone is dropped whole: where the system's data lacks
            // Europe/Kyiv, Kyiv is absent from the list and from the catalogue part of a search.
            if (city && isKnownZone(city->zone.toUtf8(), listed))
                out.append(*city);
        }
        return out;
    }();
    return list;
}

// Gives "Bangalore" for Asia/Kolkata. Ids are compared exactly, so an older spelling such as
// Asia/Calcutta, which no line carries, gives nothing.
std::optional<QString> nameOfZone(const QString& zone)
{
    // Every city of one zone is kept or left out alike, so the first line of the zone decides, and only that
    // zone's file is opened: a first start names its home without building the whole catalogue.
    for (const QStringView rawLine : catalogue().split(u'\n', Qt::SkipEmptyParts)) {
        if (const std::optional<City> city = cityOfLine(rawLine); city && city->zone == zone) {
            if (!QTimeZone(zone.toUtf8()).isValid())
                return std::nullopt;
            return city->name;
        }
    }
    return std::nullopt;
}

const QList<City>& zones()
{
    static const QList<City> list = [] {
        // Ids in these areas are skipped by their first part, so US/Pacific does not become a city
        // called "Pacific".
        static const QSet<QString> aliasAreas{"Etc", "SystemV", "US", "Canada", "Brazil", "Chile", "Mexico"};
        QList<City> out;
        for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
            const QString zone = QString::fromUtf8(id);
            const QStringList parts = zone.split(u'/', Qt::SkipEmptyParts);
            // An id without an area, such as UTC, has one part and names no place.
            if (parts.size() < 2 || aliasAreas.contains(parts.first()))
                continue;
            // The last part is the place even in deeper ids: America/Argentina/Buenos_Aires
            // becomes "Buenos Aires".
            QString name = parts.last();
            name.replace(u'_', u' ');
            // The area fills the country field, and the code is made from the name, here "America"
            // and "BA". There are no aliases, and search() does not match these entries by area.
            out.append(City{name, parts.first(), zone, shortLabel(name), {}});
        }
        return out;
    }();
    return list;
}

namespace {

// Holds one entry per curated city in the same order. search() uses one index for both lists, so
// skipping or reordering entries here would return the wrong cities.
const QList<FoldedCity>& foldedCurated()
{
    static const QList<FoldedCity> list = [] {
        QList<FoldedCity> out;
        for (const City& city : curated()) {
            QStringList aliases;
            for (const QString& alias : city.aliases)
                aliases.append(fold(alias));
            out.append(FoldedCity{fold(city.name), aliases, fold(city.country)});
        }
        return out;
    }();
    return list;
}

// Runs parallel to zones() in the same way, one folded name per entry.
const QStringList& foldedZoneNames()
{
    static const QStringList list = [] {
        QStringList out;
        for (const City& city : zones())
            out.append(fold(city.name));
        return out;
    }();
    return list;
}

} // namespace

QList<City> search(const QString& text)
{
    // Trimming comes before the empty check, so text of spaces alone finds nothing, and it gives
    // matchesByWords() the q without a leading space that it relies on.
    const QString q = fold(trimSpacesAndTabs(text));
    if (q.isEmpty())
        return {};

    // Passes collect catalogue positions; "already found" still means an equal city.
    const QList<City>& cities = curated();
    const QList<FoldedCity>& folded = foldedCurated();
    // Compares cities by value rather than by position, so an equal city at another index also
    // counts as found. Each call scans the whole pass.
    auto foundIn = [&](const QList<qsizetype>& pass, const City& city) {
        return std::any_of(pass.begin(), pass.end(), [&](qsizetype i) { return cities[i] == city; });
    };

    // One list per rank, filled in this order because each later pass leaves out the cities an
    // earlier one took.
    QList<qsizetype> names, aliases, countries;
    for (qsizetype i = 0; i < cities.size(); ++i) {
        if (matchesByWords(folded[i].name, q))
            names.append(i);
    }
    for (qsizetype i = 0; i < cities.size(); ++i) {
        if (foundIn(names, cities[i]))
            continue;
        for (const QString& alias : folded[i].aliases) {
            if (matchesByWords(alias, q)) {
                aliases.append(i);
                // One matching alias is enough; going on could add the same city twice.
                break;
            }
        }
    }
    for (qsizetype i = 0; i < cities.size(); ++i) {
        // A country matches from its beginning and not word by word: "sri" reaches Colombo through
        // Sri Lanka, but "lanka" does not.
        if (!foundIn(names, cities[i]) && !foundIn(aliases, cities[i]) && folded[i].country.startsWith(q))
            countries.append(i);
    }

    QList<City> out;
    // Folded names of the catalogue cities already in the result, used below to keep a zone's city
    // from repeating them.
    QSet<QString> found;
    // The order of the passes is the ranking of the result; within a pass the catalogue's order
    // remains.
    for (const QList<qsizetype>* pass : {&names, &aliases, &countries}) {
        for (const qsizetype i : *pass) {
            out.append(cities[i]);
            found.insert(folded[i].name);
        }
    }
    const QList<City>& zoneCities = zones();
    const QStringList& zoneNames = foldedZoneNames();
    for (qsizetype i = 0; i < zoneCities.size(); ++i) {
        // For "lon" the catalogue has supplied London, so the zone city of that name is skipped,
        // while Longyearbyen from Arctic/Longyearbyen is added if the system lists it. The check
        // is on the name, not the zone.
        if (!found.contains(zoneNames[i]) && matchesByWords(zoneNames[i], q))
            out.append(zoneCities[i]);
    }
    return out;
}

} // namespace Cities

namespace {

// The first n user-perceived characters, so an accent is never split from its letter.
QString firstGraphemes(const QString& text, int n)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < n && end < text.size(); ++i) {
        // Each step moves the end past one whole character, so "e" followed by a combining accent
        // counts once though it takes two code units.
        end = finder.toNextBoundary();
        // A negative result means no boundary is left, so the whole text is taken. Text shorter
        // than n characters is likewise returned entire, and empty text never enters the loop.
        if (end < 0) {
            end = text.size();
            break;
        }
    }
    return text.left(end);
}

} // namespace

// Makes a code from a name, by initials when at least two words are capitalised and otherwise from
// its opening characters. "Rio de Janeiro" gives "RJ", since "de" is passed over, and "Tokyo"
// gives "TOK".
QString shortLabel(const QString& name)
{
    static const QRegularExpression separators(QStringLiteral("[ -]"));
    QStringList capitalised;
    // Skipping empty parts is what makes front() valid below when separators stand side by side or
    // at an end.
    for (const QString& word : name.split(separators, Qt::SkipEmptyParts)) {
        // Scripts without letter case have no upper-case words, so their names take the
        // first-three-characters path at the end.
        if (word.front().isUpper())
            capitalised.append(word);
    }
    if (capitalised.size() >= 2) {
        QString initials;
        // At most three words count: "Ho Chi Minh City" gives "HCM".
        for (const QString& word : capitalised.mid(0, 3))
            initials.append(firstGraphemes(word, 1));
        return initials.toUpper();
    }
    return firstGraphemes(name, 3).toUpper();
}
