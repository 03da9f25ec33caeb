/*
 * Lets the user search for a city and reports the chosen one through picked; it never adds the
 * place to the store itself. Typing goes through setQuery, which stores the query and emits
 * changed, while lookUp asks the geocoder and emits changed again once the newest answer is in.
 * Neither touches the rows: refresh does that, reading matches and the store anew. The constructor
 * only builds the fixed parts, so refresh has to run before the rows, the label colours, the
 * look-up button's text and the choice between search and notice are right.
 */
#include "settings/AddPlacePanel.h"

#include "look/Hanken.h"
#include "look/Symbols.h"
#include "model/Store.h"
#include "places/Cities.h"
#include "places/CityLookUp.h"
#include "places/OutsideText.h"
#include "places/SnapshotMode.h"
#include "settings/SettingsTexts.h"
#include "settings/controls/Card.h"
#include "settings/controls/ElidedLabel.h"
#include "settings/controls/Field.h"
#include "settings/controls/Ink.h"
#include "settings/controls/PlainButton.h"
#include "settings/controls/PlainLabel.h"
#include "settings/controls/TextLine.h"

#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>

namespace {

// Rows and additions are told apart by id, so a second city with the same id would stand for the first.
QList<City> uniqueCities(const QList<City>& cities)
{
    // The first city with an id is kept and the order is unchanged, which matters because return
    // picks the first match.
    QList<City> out;
    QSet<QString> seen;
    for (const City& c : cities) {
        if (!seen.contains(c.id())) {
            seen.insert(c.id());
            out.append(c);
        }
    }
    return out;
}

} // namespace

AddPlacePanel::AddPlacePanel(Store& store, CityLookUp& cities, QString query, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_cities(cities)
    , m_query(std::move(query))
{
    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(8);
    QLabel* heading = plainLabel(QStringLiteral("Add a place"), hanken(13, QFont::DemiBold), this);
    // Labels in this list get their colour from the palette in refresh, not here.
    m_mistLabels.append(heading);
    panel->addWidget(heading);

    // The field, the rows and the look-up button, 6 apart; a stack without rows takes no gap.
    m_searchArea = new QWidget(this);
    auto* searchArea = new QVBoxLayout(m_searchArea);
    searchArea->setContentsMargins(0, 0, 0, 0);
    searchArea->setSpacing(6);
    auto* searchBox = new Card(12, ink(&Palette::chip), ink(&Palette::chipBorder), m_searchArea);
    searchBox->setObjectName(QStringLiteral("searchBox"));
    searchBox->setFixedHeight(40);
    auto* field = new QHBoxLayout(searchBox);
    field->setContentsMargins(12, 0, 12, 0);
    field->setSpacing(8);
    PlainButton::Face glass = iconFace(QStringLiteral("magnifyingglass"));
    glass.fixed = {};
    glass.symbolSize = 15;
    auto* glassIcon = new PlainButton(glass, searchBox);
    glassIcon->setClickable(false);
    field->addWidget(glassIcon);
    // Either the still label or the editable field is made, never both, so the other methods check
    // which one exists before using it.
    if (snapshotMode()) {
        // Cut at its start, as the field shows a long query scrolled to its end.
        m_searchStill = new ElidedLabel(hanken(15), Qt::ElideLeft, searchBox);
        m_searchStill->setText(SettingsTexts::searchStill(m_query));
        field->addWidget(m_searchStill, 1);
    } else {
        m_search = new Field(true, searchBox);
        m_search->setObjectName(QStringLiteral("search"));
        m_search->setPlaceholderText(SettingsTexts::searchPlaceholder());
        m_search->setFont(hanken(15));
        m_search->setText(m_query);
        // Only the user's own edits raise textEdited. The setText in setQuery does not, so the two
        // cannot call each other in a loop.
        connect(m_search, &QLineEdit::textEdited, this, &AddPlacePanel::setQuery);
        connect(m_search, &QLineEdit::returnPressed, this, [this] {
            // Asks for the matches when return is pressed, so it goes by the current query even if
            // the rows have not been rebuilt yet.
            const QList<City> found = matches();
            if (!found.isEmpty())
                emit picked(found.first());
        });
        connect(m_search, &Field::focusChanged, searchBox,
            [searchBox](bool in) { searchBox->setBorder(ink(in ? &Palette::fair : &Palette::chipBorder)); });
        field->addWidget(m_search, 1);
    }
    searchArea->addWidget(searchBox);

    m_results = new QWidget(m_searchArea);
    m_resultsLayout = new QVBoxLayout(m_results);
    m_resultsLayout->setContentsMargins(0, 0, 0, 0);
    m_resultsLayout->setSpacing(6);
    searchArea->addWidget(m_results);

    PlainButton::Face lookFace;
    lookFace.font = hanken(13);
    lookFace.colour = ink(&Palette::fair);
    lookFace.symbolSize = 13;
    lookFace.spacing = 8;
    lookFace.padding = QMarginsF(0, 4, 0, 0);
    m_lookUpButton = new PlainButton(lookFace, m_searchArea);
    m_lookUpButton->setObjectName(QStringLiteral("lookUp"));
    connect(m_lookUpButton, &PlainButton::clicked, this, &AddPlacePanel::lookUp);
    searchArea->addWidget(m_lookUpButton);
    panel->addWidget(m_searchArea);

    m_notice = new Card(12, ink(&Palette::chip), {}, this);
    auto* noticeLayout = new QVBoxLayout(m_notice);
    noticeLayout->setContentsMargins(14, 14, 14, 14);
    QLabel* notice = plainLabel(QStringLiteral("Six places is the most the ribbon shows comfortably. Remove one with "
                                               "\u2212 to make room for another."),
        hanken(13), m_notice);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setWordWrap(true);
    m_mistLabels.append(notice);
    noticeLayout->addWidget(notice);
    panel->addWidget(m_notice);
}

void AddPlacePanel::setQuery(const QString& text)
{
    m_query = text;
    // These cities answered the previous query and must not be listed under the new one.
    m_remote.clear();
    // Setting the text moves the cursor to the end, so the field is left alone when it already
    // holds this text, as it does while the user types.
    if (m_search && m_search->text() != text)
        m_search->setText(text);
    emit changed();
}

// Unlike setQuery this emits nothing, so the rows stay as they are until the next refresh.
void AddPlacePanel::clear()
{
    m_query.clear();
    m_remote.clear();
    if (m_search)
        m_search->clear();
}

QList<City> AddPlacePanel::matches() const
{
    auto fresh = [this](const QList<City>& cities) {
        QList<City> out;
        for (const City& c : uniqueCities(cities)) {
            // Checked before adding, so the limit counts cities that can still be added; those
            // already in the store use up no room.
            if (out.size() == 6)
                break;
            if (!m_store.has(c))
                out.append(c);
        }
        return out;
    };
    const QList<City> catalogue = fresh(Cities::search(m_query));
    // Looked-up cities appear only when the catalogue offers nothing new. That includes a query
    // whose catalogue matches are all in the store already.
    return catalogue.isEmpty() ? fresh(m_remote) : catalogue;
}

QString AddPlacePanel::describe(const City& city) const
{
    const std::optional<QTimeZone> tz = m_store.zone(city.zone);
    // The geocoder's country names are outside text, drawn within this one line.
    QString country = embedded(city.country);
    // Without a usable time zone there is no time or difference to show, so the country stands
    // alone.
    if (!tz)
        return country;
    // A temporary row, as the store works out time and difference for rows and this city is not
    // one of its places yet.
    const Row row(-1, city.name, city.shortCode, *tz, std::nullopt, false);
    const QDateTime now = m_store.now();
    return SettingsTexts::cityDetail(country, row.abbr(now), m_store.time(now, row), m_store.diff(row, now));
}

void AddPlacePanel::lookUp()
{
    // Numbers each request. If 1 is still running when 2 starts, the answer to 1 finds m_lookUps
    // at 2 and is dropped, and the button keeps its waiting state until 2 answers.
    const int request = ++m_lookUps;
    const QString text = m_query;
    m_lookingUp = true;
    // Look-ups are not cancelled, so an older one may end last; only the newest may speak.
    m_cities.lookUp(text, this, [this, request, text](const QList<City>& cities) {
        if (request != m_lookUps)
            return;
        m_lookingUp = false;
        // If the query was edited meanwhile, the cities are dropped but the wait still ends, and
        // both signals go out either way.
        if (text == m_query)
            m_remote = uniqueCities(cities);
        emit changed();
        emit answered();
    });
    emit changed();
}

void AddPlacePanel::refresh(const Palette& palette)
{
    for (QLabel* label : std::as_const(m_mistLabels))
        setLabelColour(label, palette.mist);
    // At the limit the notice takes the place of the whole search area, and no matches are looked
    // for below.
    const bool full = m_store.config().places.size() >= Store::maxPlaces;
    m_searchArea->setVisible(!full);
    m_notice->setVisible(full);
    if (m_searchStill) {
        m_searchStill->setText(SettingsTexts::searchStill(m_query));
        setLabelColour(m_searchStill, m_query.isEmpty() ? palette.mist : palette.text);
    }

    // Rows are rebuilt; they take no focus, so nothing the user holds is lost.
    while (QLayoutItem* item = m_resultsLayout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Deletion waits for the event loop, so the old row is hidden now to keep it from
            // showing along with the new ones. The delay also matters if a refresh is set off by a
            // click on the row itself, which must outlive its own signal.
            w->hide();
            w->deleteLater();
        }
        // The layout gives up the item when it is taken, so it is freed here; that does not delete
        // the widget it held.
        delete item;
    }
    const QList<City> found = full ? QList<City>() : matches();
    for (const City& city : found) {
        auto* button = new PlainButton(m_results);
        button->setObjectName(QStringLiteral("result"));
        button->setProperty("cityId", city.id());
        PlainButton::Face face;
        face.fill = ink(&Palette::chip);
        face.radius = 10;
        face.fixed = QSizeF(columnWidth, 44);
        button->setFace(face);
        auto* layout = new QHBoxLayout(button);
        layout->setContentsMargins(12, 0, 12, 0);
        layout->setSpacing(10);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->setAlignment(Qt::AlignVCenter);
        auto* name = new TextLine(hanken(14, QFont::DemiBold), ink(&Palette::text), button);
        name->setObjectName(QStringLiteral("name"));
        name->setText(embedded(city.name));
        auto* description = new TextLine(hanken(12), ink(&Palette::mist), button);
        description->setObjectName(QStringLiteral("description"));
        description->setText(describe(city));
        // The mouse passes through the labels to the button beneath, so a click on the text picks
        // the city as well.
        for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(description)})
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(name);
        texts->addWidget(description);
        layout->addLayout(texts, 1);
        PlainButton::Face plus;
        plus.symbol = QStringLiteral("plus.circle.fill");
        plus.symbolSize = 16;
        plus.colour = ink(&Palette::fair);
        auto* plusIcon = new PlainButton(plus, button);
        plusIcon->setClickable(false);
        plusIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(plusIcon);
        // The city is captured by value, because the list it comes from is gone by the time of a
        // click.
        connect(button, &PlainButton::clicked, this, [this, city] { emit picked(city); });
        m_resultsLayout->addWidget(button);
        button->show();
    }
    m_results->setVisible(!found.isEmpty());

    // Offered only when no row is shown and the trimmed query has at least 3 characters: " Bo "
    // counts as 2 and gives no button. It stays visible during a look-up, so the hourglass can be
    // seen.
    const bool offerLookUp = !full && found.isEmpty() && m_query.trimmed().size() >= 3;
    m_lookUpButton->setVisible(offerLookUp);
    // Starts from the current face, so the font, colour, spacing and padding set in the
    // constructor are kept and only symbol and text change.
    PlainButton::Face face = m_lookUpButton->face();
    face.symbol = m_lookingUp ? QStringLiteral("hourglass") : QStringLiteral("map");
    const SettingsTexts::Quoted quotes = SettingsTexts::lookUpQuotes(m_lookingUp);
    const QString around = quotes.before + quotes.after;
    // A long query is cut in its middle, so its start, its end, the closing quote and what follows stay.
    const qreal room = columnWidth - Symbols::size(face.symbol, face.symbolSize).width() - face.spacing - 2;
    face.text = quotes.before + elideBeside(face.font, embedded(m_query), around, room, Qt::ElideMiddle) + quotes.after;
    m_lookUpButton->setFace(face);
}
