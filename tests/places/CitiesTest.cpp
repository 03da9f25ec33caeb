/*
 * Checks the built-in city catalogue, the cities made from system zones, the search over both and
 * the short labels. The catalogue is pinned by size, counts and a few entries, and then read again
 * by a simple parser to confirm which cities are kept. Search tests compare the head of the result
 * with lists filtered from the catalogue, because the zone cities that follow depend on the
 * system's zone data. Most other expectations are small tables.
 */
#include "TestEnvironment.h"

#include "places/Cities.h"
#include "places/Fold.h"

#include <QSet>
#include <QTimeZone>

namespace {

// Keeps the order and any repeats, so comparisons of names also check the ranking.
QStringList names(const QList<City>& cities)
{
    QStringList out;
    for (const City& c : cities)
        out.append(c.name);
    return out;
}

// Returns the matches in catalogue order. Comparing it with the head of a search therefore also
// requires that search keeps this order within a pass.
QList<City> curatedWhere(const std::function<bool(const City&)>& keep)
{
    QList<City> out;
    for (const City& c : Cities::curated()) {
        if (keep(c))
            out.append(c);
    }
    return out;
}

} // namespace

class CitiesTest : public QObject {
    Q_OBJECT

private slots:
    void catalogueIsTheBuiltInText()
    {
        // The numbers below describe the whole text, so adding or removing a city means updating
        // the counts, and the positions too if it comes before them.
        const QStringView text = Cities::catalogue();
        // Counts UTF-8 bytes, not characters: the "ã" of "São Paulo" takes two.
        QCOMPARE(text.toUtf8().size(), 5644);
        // The last line has no line break, hence the one added. 147 lines and 147 cities together
        // show that no line was dropped.
        QCOMPARE(text.count(u'\n') + 1, 147);

        const QList<City>& cities = Cities::curated();
        QCOMPARE(cities.size(), 147);
        QSet<QString> countries, zones;
        int withAliases = 0, withTwo = 0;
        for (const City& c : cities) {
            countries.insert(c.country);
            zones.insert(c.zone);
            withAliases += c.aliases.isEmpty() ? 0 : 1;
            withTwo += c.aliases.size() == 2 ? 1 : 0;
        }
        QCOMPARE(countries.size(), 80);
        QCOMPARE(zones.size(), 97);
        QCOMPARE(withAliases, 22);
        QCOMPARE(withTwo, 1);

        // "BLR" is read from the catalogue; shortLabel would have made "BAN" of this name.
        QCOMPARE(cities.first(), (City{"Bangalore", "India", "Asia/Kolkata", "BLR", {"Bengaluru"}}));
        QCOMPARE(cities.last(), (City{"Fiji", "Fiji", "Pacific/Fiji", "SUV", {"Suva"}}));
        // The one city with two aliases, as counted above.
        const City ny = cities.at(97);
        QCOMPARE(ny, (City{"New York", "United States", "America/New_York", "NYC", {"NY", "Manhattan"}}));
        QCOMPARE(cities.at(99).name, QStringLiteral("Washington, DC"));
        // The id joins name and zone, so cities in one zone, or namesakes in different zones, stay
        // distinct.
        QCOMPARE(cities.at(54).id(), QStringLiteral("London|Europe/London"));
    }

    void catalogueKeepsTheCitiesWhoseZoneOpens()
    {
        // The list of known ids stands in for opening each zone; it must keep exactly the same cities.
        QStringList opened;
        // Reads the text independently of curated(): the first field is the name and the third the
        // zone. A line with fewer than four fields, or whose zone does not open, is left out.
        for (const QStringView line : Cities::catalogue().split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList fields = trimSpacesAndTabs(line.toString()).split(u'|');
            if (fields.size() >= 4 && !fields[2].isEmpty() && QTimeZone(fields[2].toUtf8()).isValid())
                opened.append(fields[0] + u'|' + fields[2]);
        }
        QStringList kept;
        for (const City& c : Cities::curated())
            kept.append(c.id());
        // Compares order and repeats as well as membership.
        QCOMPARE(kept, opened);
    }

    // A first start names its home from the one zone; it must be the name the whole catalogue gives.
    void nameOfZoneIsTheCuratedName_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("name"); // empty: none
        // Only the first city of each zone names it. Bangalore opens the catalogue, so
        // Asia/Kolkata must give "Bangalore" although Kolkata is listed too.
        QSet<QString> seen;
        for (const City& c : Cities::curated()) {
            if (!seen.contains(c.zone)) {
                seen.insert(c.zone);
                QTest::newRow(qPrintable(c.zone)) << c.zone << c.name;
            }
        }
        QTest::newRow("a zone without a city") << QStringLiteral("Etc/GMT+5") << QString();
        QTest::newRow("a link the catalogue does not name") << QStringLiteral("Europe/Kiev") << QString();
        QTest::newRow("no zone at all") << QStringLiteral("Mars/Olympus_Mons") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void nameOfZoneIsTheCuratedName()
    {
        QFETCH(QString, zone);
        QFETCH(QString, name);
        // No name is turned into an empty string here, which is how the table writes "none".
        QCOMPARE(Cities::nameOfZone(zone).value_or(QString()), name);
    }

    void knownZones_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QList<QByteArray>>("listed");
        QTest::addColumn<bool>("known");
        const QList<QByteArray> london{"Europe/London"};
        QTest::newRow("listed") << QByteArray("Europe/London") << london << true;
        // An id missing from the list still counts as known if the system can open it.
        QTest::newRow("unlisted but a zone") << QByteArray("Asia/Tokyo") << london << true;
        QTest::newRow("unlisted link to a zone") << QByteArray("Europe/Kiev") << QList<QByteArray>{} << true;
        QTest::newRow("unlisted and no zone") << QByteArray("Mars/Olympus_Mons") << london << false;
        // The zone does not exist, so the answer true can only come from the list.
        QTest::newRow("a listed id is not opened")
            << QByteArray("Mars/Olympus_Mons") << QList<QByteArray>{"Mars/Olympus_Mons"} << true;
        // An empty id is refused even when the list contains it.
        QTest::newRow("empty") << QByteArray() << QList<QByteArray>{QByteArray()} << false;
    }
    void knownZones()
    {
        QFETCH(QByteArray, id);
        QFETCH(QList<QByteArray>, listed);
        QFETCH(bool, known);
        QCOMPARE(Cities::isKnownZone(id, QSet<QByteArray>(listed.begin(), listed.end())), known);
    }

    void zoneCitiesSkipAliasAreas()
    {
        const QList<City>& zones = Cities::zones();
        QVERIFY(!zones.isEmpty());
        // A zone city's country is the area at the front of its zone id, so these prefixes are
        // compared with that field.
        const QSet<QString> skipped{"Etc", "SystemV", "US", "Canada", "Brazil", "Chile", "Mexico"};
        for (const City& c : zones) {
            // Ids without an area, such as "UTC", give no city.
            QVERIFY2(c.zone.count(u'/') >= 1, qPrintable(c.zone));
            QVERIFY2(!skipped.contains(c.country), qPrintable(c.zone));
            QVERIFY(c.aliases.isEmpty());
            QCOMPARE(c.shortCode, shortLabel(c.name));
        }
        const auto ba = std::find_if(zones.begin(), zones.end(),
            [](const City& c) { return c.zone == QLatin1String("America/Argentina/Buenos_Aires"); });
        QVERIFY(ba != zones.end());
        // The name is the last part of the id with underscores as spaces, and the country is the
        // first part; "Argentina" in the middle appears in neither.
        QCOMPARE(ba->name, QStringLiteral("Buenos Aires"));
        QCOMPARE(ba->country, QStringLiteral("America"));
        QCOMPARE(ba->shortCode, QStringLiteral("BA"));
    }

    // Each row names only the cities that must come first; whatever follows them is not checked.
    void searchFirstResults_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("alias finds Mumbai") << "bombay" << QStringList{"Mumbai"};
        QTest::newRow("alias finds Kolkata") << "calc" << QStringList{"Kolkata"};
        QTest::newRow("upper case with a full stop") << "ST. JOHN" << QStringList{"St. John's"};
        QTest::newRow("spaces around") << "  lon " << QStringList{"London"};
        QTest::newRow("tabs around") << "\tlon\t" << QStringList{"London"};
        QTest::newRow("query with a space") << "new y" << QStringList{"New York"};
        QTest::newRow("ny alias") << "ny" << QStringList{"New York"};
        // An empty list means that no catalogue city may be found, although New York has the code
        // "NYC".
        QTest::newRow("nyc is a code, not searched") << "nyc" << QStringList{};
        // A name also matches from the start of a later word.
        QTest::newRow("word inside a name") << "lumpur" << QStringList{"Kuala Lumpur"};
        QTest::newRow("second alias") << "manhattan" << QStringList{"New York"};
    }

    void searchFirstResults()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, first);
        const QStringList found = names(Cities::search(query));
        // If fewer cities are found than expected, mid() returns a shorter list and the comparison
        // fails.
        QCOMPARE(found.mid(0, first.size()), first);
        // Comparing two empty lists above would prove nothing, so this case needs its own check.
        if (first.isEmpty()) {
            // Only zone cities could match "nyc"; none of the catalogue's do.
            for (const City& c : Cities::search(query))
                QVERIFY(!Cities::curated().contains(c));
        }
    }

    void emptyQueriesFindNothing_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
        QTest::newRow("tabs") << "\t\t";
    }

    void emptyQueriesFindNothing()
    {
        QFETCH(QString, query);
        QVERIFY(Cities::search(query).isEmpty());
    }

    // Trimming removes spaces and tabs only, so the line break stays part of the query and matches
    // no city.
    void lineBreakIsNotTrimmed() { QVERIFY(Cities::search(QStringLiteral("lon\n")).isEmpty()); }

    void indiaIsFoundByCountryThenZones()
    {
        const QList<City> found = Cities::search(QStringLiteral("india"));
        const QList<City> indian = curatedWhere([](const City& c) { return c.country == QLatin1String("India"); });
        QCOMPARE(indian.size(), 11);
        QCOMPARE(found.mid(0, 11), indian);
        // What follows the eleven must be zone cities matched by their own name, such as
        // Indianapolis.
        for (const City& c : found.mid(11))
            QVERIFY2(!Cities::curated().contains(c) && fold(c.name).contains(u"india"), qPrintable(c.zone));
        QVERIFY(names(found).contains(QStringLiteral("Indianapolis")));
    }

    void newFindsEveryPassInOrder()
    {
        const QStringList found = names(Cities::search(QStringLiteral("new")));
        // The order shows the passes: New York by name, Delhi by an alias since neither its name
        // nor its country has "new", then Auckland and Wellington by New Zealand.
        QCOMPARE(found.mid(0, 4), (QStringList{"New York", "Delhi", "Auckland", "Wellington"}));
        for (const QString& name : found.mid(4)) {
            // The remaining zone cities must have a word that begins with the query; "new" in the
            // middle of a word is not enough.
            const QStringList words = fold(name).split(u' ', Qt::SkipEmptyParts);
            QVERIFY2(std::any_of(words.begin(), words.end(), [](const QString& w) { return w.startsWith(u"new"); }),
                qPrintable(name));
        }
    }

    void unitedFindsCountriesWholeOnly()
    {
        const QList<City> found = Cities::search(QStringLiteral("united"));
        const QList<City> united
            = curatedWhere([](const City& c) { return c.country.startsWith(QLatin1String("United")); });
        QCOMPARE(united.size(), 2 + 3 + 25);
        QCOMPARE(found.mid(0, united.size()), united);
        // A country matches only from its beginning. A name would match at a later word, as
        // "lumpur" does.
        QVERIFY(Cities::search(QStringLiteral("kingdom")).isEmpty());
    }

    void diacriticsAreIgnored()
    {
        // The whole lists must be equal, so folding may not affect the ranking either.
        QCOMPARE(Cities::search(QStringLiteral("sao")), Cities::search(QStringLiteral("são")));
        QCOMPARE(names(Cities::search(QStringLiteral("são"))).first(), QStringLiteral("São Paulo"));
        QCOMPARE(names(Cities::search(QStringLiteral("bogota"))).first(), QStringLiteral("Bogotá"));
    }

    void zoneCityNamedLikeACatalogueCityIsLeftOut()
    {
        // Europe/London's zone city is "London", which the catalogue already found.
        const QList<City> found = Cities::search(QStringLiteral("london"));
        QCOMPARE(std::count_if(found.begin(), found.end(), [](const City& c) { return c.name == u"London"; }), 1);
        // The zone city would have "Europe" as its country, so this shows that the catalogue's
        // entry is the one kept.
        QCOMPARE(found.first().country, QStringLiteral("United Kingdom"));
    }

    void oneLetterHasNoCap()
    {
        const QList<City> found = Cities::search(QStringLiteral("s"));
        const QList<City> byName = curatedWhere([](const City& c) {
            // Words are taken from the folded name, so "São Paulo" counts under "s".
            const QStringList words = fold(c.name).split(u' ', Qt::SkipEmptyParts);
            return std::any_of(words.begin(), words.end(), [](const QString& w) { return w.startsWith(u's'); });
        });
        QCOMPARE(byName.size(), 13);
        QCOMPARE(found.mid(0, byName.size()), byName);
        // Well above the 13 found by name: a short query must return everything it matches.
        QVERIFY(found.size() > 40);
    }

    // The rows show the rule: the initials of up to three capitalised words, or, with fewer than
    // two such words, the first three characters in upper case.
    void shortLabels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("two words") << "New York"
                                   << "NY";
        QTest::newRow("four capitalised words take three") << "Ho Chi Minh City"
                                                           << "HCM";
        // "de" has no capital and gives no initial, so the label is "RJ" and not "RDJ".
        QTest::newRow("lower-case word skipped") << "Rio de Janeiro"
                                                 << "RJ";
        QTest::newRow("hyphens split words") << "Port-au-Prince"
                                             << "PP";
        QTest::newRow("full stop and apostrophe") << "St. John's"
                                                  << "SJ";
        QTest::newRow("one word") << "Berlin"
                                  << "BER";
        QTest::newRow("three letters") << "Goa"
                                       << "GOA";
        QTest::newRow("two letters") << "Oz"
                                     << "OZ";
        // No word has a capital, so the first three characters are taken as they are, the space
        // included.
        QTest::newRow("no capital keeps the space") << "la paz"
                                                    << "LA ";
        QTest::newRow("two capitalised words") << "Kuala Lumpur"
                                               << "KL";
        // Accents are kept in labels, unlike in search, where they are folded away.
        QTest::newRow("accented initial") << "Écija Álamo"
                                          << "ÉÁ";
        // The accent is a separate character after the "e", beyond the three letters taken, so it
        // must not show up in the label.
        QTest::newRow("decomposed accent stays with its letter")
            << QString::fromUtf8("Male\xcc\x81") << QString::fromUtf8("MAL");
        QTest::newRow("empty") << ""
                               << "";
    }

    void shortLabels()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QCOMPARE(shortLabel(name), code);
    }
};

// The moc output for this class is included after it because the class is defined in a .cpp and
// not in a header.
TAVIMORE_TEST_MAIN(QCoreApplication, CitiesTest)
#include "CitiesTest.moc"
