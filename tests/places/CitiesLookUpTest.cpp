/*
 * Checks how Cities::lookUp turns geocoder results into cities, without any real geocoder. Each
 * row of the first table loads a FakeGeocoder with answers keyed by the exact text asked, runs one
 * lookup and compares the list, order included. The rows cover naming, countries, zone ids,
 * duplicates and the fallbacks to an ASCII form and to the part before a comma. The second table
 * gives no answers and compares the texts that were asked, which shows the order of those
 * fallbacks.
 */
#include "TestEnvironment.h"

#include "fakes/FakeGeocoder.h"
#include "places/Cities.h"
#include "platform/Geocoder.h"

using Answers = QHash<QString, QList<Placemark>>;
// Test columns hold their values by metatype, so both types are declared. The alias is needed
// because the comma inside QHash<QString, ...> would split the macro's argument.
Q_DECLARE_METATYPE(Answers)
Q_DECLARE_METATYPE(QList<City>)

namespace {

// Sets the name equal to the locality and leaves the country name unset, so an expected country
// can come only from the code. An empty state stays unset, but an empty code is stored as an empty
// string.
Placemark town(const QString& zone, const QString& locality, const QString& code, const QString& state = {})
{
    Placemark p;
    p.timeZone = zone;
    p.locality = locality;
    p.name = locality;
    p.countryCode = code;
    if (!state.isEmpty())
        p.state = state;
    return p;
}

// Builds an expected city without aliases. The short code comes from shortLabel, so these rows do
// not test the shortening rule itself.
City city(const QString& name, const QString& country, const QString& zone)
{
    return City{name, country, zone, shortLabel(name), {}};
}

} // namespace

class CitiesLookUpTest : public QObject {
    Q_OBJECT

private slots:
    void lookUp_data()
    {
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<City>>("expected");

        // The name and the locality differ here, which shows that the locality is preferred.
        Placemark street = town("Europe/London", "London", "GB");
        street.name = "10 Downing Street";
        QTest::newRow("a street gives its town") << Answers{{"downing street", {street}}} << "downing street"
                                                 << QList{city("London", "United Kingdom", "Europe/London")};

        // Stands first in its answer, so the row also shows that a dropped place does not end the
        // list.
        Placemark sea;
        sea.name = "Atlantic Ocean";
        QTest::newRow("a place without a zone is dropped")
            << Answers{{"lis", {sea, town("Europe/Lisbon", "Lisbon", "PT")}}} << "lis"
            << QList{city("Lisbon", "Portugal", "Europe/Lisbon")};

        // Has only a zone and a code, so the text typed is all that is left to name it.
        Placemark bare;
        bare.timeZone = "Indian/Mauritius";
        bare.countryCode = "MU";
        QTest::newRow("no locality and no name: named after the text")
            << Answers{{"Port Louis", {bare}}} << "Port Louis"
            << QList{City{"Port Louis", "Mauritius", "Indian/Mauritius", "PL", {}}};

        Placemark named = bare;
        named.name = "Port Louis";
        // The typed text is an unfinished "port l", so the full name can only come from the
        // placemark.
        QTest::newRow("no locality: its name")
            << Answers{{"port l", {named}}} << "port l" << QList{city("Port Louis", "Mauritius", "Indian/Mauritius")};

        // The placemark carries both a code and its own country name; the name made from the code
        // wins.
        QTest::newRow("the country is the British name of its code, not the geocoder's") << Answers{
            {"austin", {[] {
                 Placemark p = town("America/Chicago", "Austin", "US", "Texas");
                 p.country = "United States of America";
                 return p;
             }()}}} << "austin" << QList{city("Austin", "United States", "America/Chicago")};

        Placemark noCode = town("Europe/Vienna", "Wien", "");
        // The helper stored an empty code; resetting makes it absent, which is the case wanted
        // here.
        noCode.countryCode.reset();
        noCode.country = "Österreich";
        QTest::newRow("without a code the geocoder's country")
            << Answers{{"wien", {noCode}}} << "wien" << QList{city("Wien", "Österreich", "Europe/Vienna")};

        // The typed form is asked and finds nothing. The name keeps its accents because it comes
        // from the placemark, not from the text that was asked.
        QTest::newRow("the ASCII form finds what the typed one does not")
            << Answers{{"Łódź", {}}, {"Lodz", {town("Europe/Warsaw", "Łódź", "PL")}}} << "Łódź"
            << QList{city("Łódź", "Poland", "Europe/Warsaw")};

        // Zürich is in both answers but appears once, in the place the typed form gave it; Lake
        // Zurich follows from the ASCII form.
        QTest::newRow("both forms merged by city, typed first")
            << Answers{{"Zürich", {town("Europe/Zurich", "Zürich", "CH")}},
                   {"Zurich", {town("Europe/Zurich", "Zürich", "CH"), town("America/Chicago", "Lake Zurich", "US")}}}
            << "Zürich"
            << QList{city("Zürich", "Switzerland", "Europe/Zurich"),
                   city("Lake Zurich", "United States", "America/Chicago")};

        // The answers are stored under "paris" alone, so the rows with a comma succeed only by
        // asking for the part before it. The part after it then chooses between the two by state,
        // code or country.
        const Answers paris{{"paris",
            {town("Europe/Paris", "Paris", "FR", "Île-de-France"), town("America/Chicago", "Paris", "US", "Texas")}}};
        QTest::newRow("city, country") << paris << "paris, france" << QList{city("Paris", "France", "Europe/Paris")};
        // "tex" is the beginning of "Texas"; a whole state name is not needed.
        QTest::newRow("city, state") << paris << "paris, tex"
                                     << QList{city("Paris", "United States", "America/Chicago")};
        QTest::newRow("city, code") << paris << "paris,US" << QList{city("Paris", "United States", "America/Chicago")};
        QTest::newRow("city, a country in British English")
            << paris << "paris, united states" << QList{city("Paris", "United States", "America/Chicago")};
        QTest::newRow("city, state without its accent")
            << paris << "paris, ile" << QList{city("Paris", "France", "Europe/Paris")};
        // A filter that matches nothing gives an empty list and does not fall back to both cities.
        QTest::newRow("city, a country it is not in") << paris << "paris, spain" << QList<City>{};
        // "Washington" has an empty answer, so splitting at the comma would lose the city.
        QTest::newRow("the comma is not split when the whole text finds something")
            << Answers{{"Washington, D.C.", {town("America/New_York", "Washington", "US")}}, {"Washington", {}}}
            << "Washington, D.C." << QList{city("Washington", "United States", "America/New_York")};
        QTest::newRow("nothing before the comma") << paris << ", france" << QList<City>{};

        // Three towns end in Europe/Kyiv and all stay, because an id joins the name and the zone
        // and their names differ.
        QTest::newRow("old zone names followed to the current ones")
            << Answers{{"east",
                   {town("Europe/Kiev", "Kyiv", "UA"), town("Europe/Zaporozhye", "Zaporizhzhia", "UA"),
                       town("Europe/Uzhgorod", "Uzhhorod", "UA"), town("Asia/Choibalsan", "Choibalsan", "MN"),
                       town("America/Thunder_Bay", "Thunder Bay", "CA"),
                       town("America/Yellowknife", "Yellowknife", "CA")}}}
            << "east"
            << QList{city("Kyiv", "Ukraine", "Europe/Kyiv"), city("Zaporizhzhia", "Ukraine", "Europe/Kyiv"),
                   city("Uzhhorod", "Ukraine", "Europe/Kyiv"), city("Choibalsan", "Mongolia", "Asia/Ulaanbaatar"),
                   city("Thunder Bay", "Canada", "America/Toronto"), city("Yellowknife", "Canada", "America/Edmonton")};
        // tzdata makes this zone a link to Europe/Zurich. Following links without regard to
        // zone.tab would lose the German zone.
        QTest::newRow("a current zone zone.tab lists is kept, though tzdata links it")
            << Answers{{"busingen", {town("Europe/Busingen", "Büsingen", "DE")}}} << "busingen"
            << QList{city("Büsingen", "Germany", "Europe/Busingen")};
        QTest::newRow("a zone without a country stays") << Answers{{"utc", {town("UTC", "Greenwich", "GB")}}} << "utc"
                                                        << QList{city("Greenwich", "United Kingdom", "UTC")};

        // An invented zone, a file path and an empty id are each dropped, and Berlin after them is
        // still found.
        QTest::newRow("a zone the system does not know is dropped")
            << Answers{{"mars",
                   {town("Mars/Olympus_Mons", "Olympus", "US"), town("../../etc/passwd", "Root", "US"),
                       town("", "Nowhere", "US"), town("Europe/Berlin", "Berlin", "DE")}}}
            << "mars" << QList{city("Berlin", "Germany", "Europe/Berlin")};

        // Missouri and Illinois share the id "Springfield|America/Chicago"; Massachusetts differs
        // by its zone and stays.
        QTest::newRow("a repeated id is dropped, the first kept")
            << Answers{{"springfield",
                   {town("America/Chicago", "Springfield", "US", "Missouri"),
                       town("America/New_York", "Springfield", "US", "Massachusetts"),
                       [] {
                           Placemark p = town("America/Chicago", "Springfield", "US", "Illinois");
                           // Without a code this one would show "USA" as its country, so the
                           // expected "United States" proves that the first was kept.
                           p.countryCode.reset();
                           p.country = "USA";
                           return p;
                       }()}}}
            << "springfield"
            << QList{city("Springfield", "United States", "America/Chicago"),
                   city("Springfield", "United States", "America/New_York")};
        QTest::newRow("two places in one town both appear")
            << Answers{{"springf",
                   {town("America/New_York", "Springfield", "US"),
                       town("America/New_York", "Springfield Gardens", "US")}}}
            << "springf"
            << QList{city("Springfield", "United States", "America/New_York"),
                   city("Springfield Gardens", "United States", "America/New_York")};

        QTest::newRow("empty text") << Answers{} << "" << QList<City>{};
        QTest::newRow("nothing found") << Answers{} << "xyzzy" << QList<City>{};
    }

    void lookUp()
    {
        QFETCH(Answers, answers);
        QFETCH(QString, text);
        QFETCH(QList<City>, expected);
        // A new fake for each row keeps the answers and the record of questions from leaking into
        // the next.
        FakeGeocoder geocoder;
        for (auto it = answers.cbegin(); it != answers.cend(); ++it)
            geocoder.answer(it.key(), it.value());
        QCOMPARE(Cities::lookUp(text, geocoder), expected);
    }

    void asksTheAsciiFormOnlyWhenItDiffers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("ASCII already") << "London" << QStringList{"London"};
        QTest::newRow("accents") << "São Paulo" << QStringList{"São Paulo", "Sao Paulo"};
        // A German user's "ü" would become "ue" in their own locale's rules, and "Zuerich" finds nothing.
        QTest::newRow("umlaut becomes the plain letter") << "Zürich" << QStringList{"Zürich", "Zurich"};
        // Unicode does not decompose "Ł" into a letter and an accent, so removing accents alone
        // would leave it unchanged.
        QTest::newRow("stroke letters") << "Łódź" << QStringList{"Łódź", "Lodz"};
        // The whole text is tried in both forms before the part in front of the comma. With no
        // answers loaded, nothing stops the sequence early.
        QTest::newRow("the comma part in both forms")
            << "Kraków, pl" << QStringList{"Kraków, pl", "Krakow, pl", "Kraków", "Krakow"};
    }

    void asksTheAsciiFormOnlyWhenItDiffers()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, asked);
        FakeGeocoder geocoder;
        // The result is ignored; only the questions recorded by the fake matter.
        Cities::lookUp(text, geocoder);
        QCOMPARE(geocoder.asked(), asked);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, CitiesLookUpTest)
#include "CitiesLookUpTest.moc"
