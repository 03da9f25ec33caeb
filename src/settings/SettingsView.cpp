#include "settings/SettingsView.h"

#include "look/ContinuousRect.h"
#include "look/Hanken.h"
#include "look/NotchUI.h"
#include "look/PanelChrome.h"
#include "look/Symbols.h"
#include "look/Veskaran.h"
#include "model/Store.h"
#include "places/Cities.h"
#include "places/CityLookUp.h"
#include "places/Country.h"
#include "places/Holiday.h"
#include "places/Holidays.h"
#include "places/OutsideText.h"
#include "places/SnapshotMode.h"
#include "platform/LoginItem.h"
#include "settings/RowStack.h"
#include "settings/WeekEditor.h"
#include "settings/controls/AppearancePicker.h"
#include "settings/controls/Card.h"
#include "settings/controls/DateField.h"
#include "settings/controls/ElidedLabel.h"
#include "settings/controls/Field.h"
#include "settings/controls/Ink.h"
#include "settings/controls/PlainButton.h"
#include "settings/controls/PlainLabel.h"
#include "settings/controls/TextLine.h"
#include "settings/controls/Toggle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSet>
#include <QVBoxLayout>

namespace {

const QString dot = QStringLiteral(" \u00B7 ");

// The right column is what the header, the padding and the place list leave: 1196 − 2 × 28 − 560 − 28.
constexpr int rightColumnWidth = 552;

// Spaces and tabs only: a name of other white space is the user's business.
bool blankName(const QString& text)
{
    for (QChar c : text) {
        if (c != u' ' && c != u'\t')
            return false;
    }
    return true;
}

// Rows and additions are told apart by id, so a second city with the same id would stand for the first.
QList<City> uniqueCities(const QList<City>& cities)
{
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

// --- One row of the place list, standing for whatever place is at its index.
class SettingsView::PlaceRow : public QWidget {
public:
    PlaceRow(SettingsView& view, int index, QWidget* parent)
        : QWidget(parent)
        , m_view(view)
        , m_index(index)
    {
        setFixedSize(560, 52);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(12, 0, 12, 0);
        layout->setSpacing(10);

        auto* marks = new QHBoxLayout;
        marks->setSpacing(2);
        star = new PlainButton(this);
        star->setObjectName(QStringLiteral("star"));
        house = new PlainButton(this);
        house->setObjectName(QStringLiteral("house"));
        marks->addWidget(star);
        marks->addWidget(house);
        layout->addLayout(marks);

        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->setAlignment(Qt::AlignVCenter);
        if (snapshotMode()) {
            nameStill = new ElidedLabel(hanken(15, QFont::DemiBold), Qt::ElideRight, this);
            texts->addWidget(nameStill);
        } else {
            name = new Field(false, this);
            name->setObjectName(QStringLiteral("name"));
            name->setPlaceholderText(QStringLiteral("Name"));
            name->setFont(hanken(15, QFont::DemiBold));
            name->setTextMargins(0, 0, 0, 0);
            name->setContentsMargins(-2, 0, 0, 0);
            name->setElidedWhenIdle(true);
            texts->addWidget(name);
            connect(name, &QLineEdit::textEdited, this,
                [this](const QString& text) { m_view.renameFromField(m_index, text); });
            connect(name, &Field::focusChanged, this, [this](bool in) {
                if (!in)
                    m_view.refresh();
            });
        }
        detail = new TextLine(hanken(12), ink(&Palette::mist), this);
        detail->setObjectName(QStringLiteral("detail"));
        texts->addWidget(detail);
        layout->addLayout(texts, 1);
        // The spacer of at least 4 between two gaps of 10: a spacing item takes no gaps of its own.
        layout->addSpacing(10 + 4);

        auto* controlsBox = new QWidget(this);
        controlsBox->setObjectName(QStringLiteral("controls"));
        controlsBox->setFixedWidth(112);
        auto* controls = new QHBoxLayout(controlsBox);
        controls->setContentsMargins(0, 0, 0, 0);
        controls->setSpacing(4);
        controls->addStretch(1);
        week = new PlainButton(controlsBox);
        week->setObjectName(QStringLiteral("week"));
        week->setToolTip(QStringLiteral("Working hours, days and holidays"));
        controls->addWidget(week);
        alwaysFirst = plainLabel(QStringLiteral("always first"), hanken(11), controlsBox);
        alwaysFirst->setFixedWidth(84);
        alwaysFirst->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        controls->addWidget(alwaysFirst);
        up = new PlainButton(iconFace(QStringLiteral("chevron.up")), controlsBox);
        up->setObjectName(QStringLiteral("up"));
        up->setToolTip(QStringLiteral("Move up"));
        down = new PlainButton(iconFace(QStringLiteral("chevron.down")), controlsBox);
        down->setObjectName(QStringLiteral("down"));
        down->setToolTip(QStringLiteral("Move down"));
        removeButton
            = new PlainButton(iconFace(QStringLiteral("minus.circle.fill"), fixedInk(Veskaran::red)), controlsBox);
        removeButton->setObjectName(QStringLiteral("remove"));
        removeButton->setToolTip(QStringLiteral("Remove"));
        controls->addWidget(up);
        controls->addWidget(down);
        controls->addWidget(removeButton);
        layout->addWidget(controlsBox);

        connect(star, &PlainButton::clicked, this, [this] { m_view.m_store.toggleFavourite(m_index); });
        connect(house, &PlainButton::clicked, this, [this] { m_view.setHome(m_index); });
        connect(week, &PlainButton::clicked, this,
            [this] { m_view.setEditing(m_view.m_editing == m_index ? std::nullopt : std::optional<int>(m_index)); });
        connect(up, &PlainButton::clicked, this, [this] { m_view.move(m_index, -1); });
        connect(down, &PlainButton::clicked, this, [this] { m_view.move(m_index, +1); });
        connect(removeButton, &PlainButton::clicked, this, [this] { m_view.remove(m_index); });
    }

    // Rows stand for their places and go with them when they move.
    void setIndex(int index) { m_index = index; }

    void refresh()
    {
        const Store& store = m_view.m_store;
        const Config& config = store.config();
        const int count = int(config.places.size());
        if (m_index >= count)
            return;
        const Place& place = config.places.at(m_index);
        const QList<Row> rows = store.places();
        const Row row = m_index < rows.size() ? rows.at(m_index) : Row();
        home = store.isHome(m_index);
        favourite = store.isFavourite(m_index);

        PlainButton::Face starFace;
        starFace.symbol = favourite ? QStringLiteral("star.fill") : QStringLiteral("star");
        starFace.symbolSize = 14;
        starFace.colour = ink(favourite ? &Palette::fair : &Palette::mist);
        starFace.fixed = QSizeF(26, 26);
        star->setFace(starFace);
        star->setClickable(!home);
        star->setToolTip(home ? QStringLiteral("Home is always a favourite")
                : favourite   ? QStringLiteral("Favourite \u2014 beside the notch. Click to unstar")
                              : QStringLiteral("Make this a favourite, beside the notch"));

        PlainButton::Face houseFace;
        houseFace.symbol = home ? QStringLiteral("house.fill") : QStringLiteral("house");
        houseFace.symbolSize = 13;
        houseFace.colour = ink(home ? &Palette::homeTime : &Palette::mist);
        houseFace.fixed = QSizeF(26, 26);
        houseFace.opacity = favourite ? 1 : 0;
        house->setFace(houseFace);
        house->setClickable(favourite && !home);
        house->setToolTip(home ? QStringLiteral("Home") : QStringLiteral("Make this home"));

        if (name) {
            if (!name->hasFocus() && name->text() != place.label)
                name->setText(place.label);
        } else {
            nameStill->setText(embedded(place.label));
        }

        QString zonePart = place.zone;
        zonePart.replace(u'_', u' ');
        if (place.zone.isEmpty())
            zonePart
                = store.away() ? QStringLiteral("Home time while you travel") : QStringLiteral("Follows this computer");
        detail->setText(QStringList{zonePart, row.abbr(store.now()), store.time(store.now(), row),
            QStringLiteral("works ") + row.hoursText() + u' ' + row.daysText()}
                            .join(dot));

        const bool editingThis = m_view.m_editing == m_index;
        week->setFace(iconFace(QStringLiteral("calendar.badge.clock"), editingThis ? ink(&Palette::fair) : Ink{}));
        alwaysFirst->setVisible(home);
        up->setVisible(!home);
        down->setVisible(!home);
        removeButton->setVisible(!home);
        up->setEnabled(m_index >= 2);
        down->setEnabled(m_index < count - 1);

        // The view's own palette: on a scheme change the view hears of it before its children do.
        const Palette& p = paletteOf(&m_view);
        setLabelColour(alwaysFirst, p.mist);
        if (nameStill)
            setLabelColour(nameStill, p.text);
        update();
    }

    Field* name = nullptr;
    QLabel* nameStill = nullptr;
    PlainButton* star;
    PlainButton* house;
    TextLine* detail;
    PlainButton* week;
    QLabel* alwaysFirst;
    PlainButton* up;
    PlainButton* down;
    PlainButton* removeButton;
    bool home = false;
    bool favourite = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Palette& p = paletteOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(continuousRect(rect(), 12), p.chip);
        const QColor border = home ? withOpacity(p.homeTime, 0.55)
            : favourite            ? withOpacity(p.fair, 0.5)
                                   : p.chipBorder;
        strokeInside(painter, rect(), CornerRadii::all(12), border);
    }

private:
    SettingsView& m_view;
    int m_index;
};

// --- The view

SettingsView::SettingsView(Store& store, NotchUI& ui, CityLookUp& cities, LoginItem& login, QString query,
    std::optional<int> editing, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_ui(ui)
    , m_cities(cities)
    , m_login(login)
    , m_query(std::move(query))
    , m_editing(editing)
    , m_newDayOff(store.now().toTimeZone(store.macZone()).date())
    , m_loginOn(login.enabled())
{
    // Focus rests on the view itself whenever no field holds it, so keys never go to a hidden field.
    setFocusPolicy(Qt::StrongFocus);
    build();
    connect(&m_store, &Store::changed, this, &SettingsView::refresh);
    connect(&m_ui, &NotchUI::updateReadyChanged, this, &SettingsView::refresh);
    refresh();
}

SettingsView::~SettingsView()
{
    // Taking the children away moves focus, which would refresh rows already half gone.
    m_closing = true;
    delete m_chrome;
}

QSize SettingsView::sizeHint() const
{
    return {contentWidth, contentHeight + int(PanelChrome::stripeHeight)};
}

void SettingsView::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_chrome = new PanelChrome(false, this);
    outer->addWidget(m_chrome);

    auto* content = new QWidget;
    content->setFixedSize(contentWidth, contentHeight);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(28, 30, 28, 18);
    stack->setSpacing(0);
    stack->addWidget(buildHeader());

    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 22, 0, 0);
    columns->setSpacing(28);
    auto* left = new QWidget(content);
    left->setFixedWidth(560);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(8);
    m_listHeader = plainLabel({}, hanken(13, QFont::DemiBold), left);
    m_listHeader->setObjectName(QStringLiteral("listHeader"));
    m_mistLabels.append(m_listHeader);
    leftLayout->addWidget(m_listHeader);
    m_rowStack = new RowStack(8, left);
    leftLayout->addWidget(m_rowStack);
    leftLayout->addStretch(1);
    columns->addWidget(left, 0, Qt::AlignTop);

    auto* right = new QWidget(content);
    // Fixed, so a long name or query is cut short inside the column instead of widening it.
    right->setFixedWidth(rightColumnWidth);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(8);
    rightLayout->addWidget(buildAddPanel());
    m_week = new WeekEditor(*this, right);
    rightLayout->addWidget(m_week);
    rightLayout->addStretch(1);
    columns->addWidget(right, 1);
    stack->addLayout(columns, 1);
    stack->addSpacing(12);
    stack->addWidget(buildBottomBar());
    m_chrome->setContent(content);
}

QWidget* SettingsView::buildHeader()
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(plainLabel(QStringLiteral("Places & appearance"), hanken(22, QFont::DemiBold), header));
    row->addStretch(1);

    auto* rolling = new QWidget(header);
    rolling->setToolTip(
        QStringLiteral("The ribbon shows twelve hours either side of now, and the rows drift as time passes"));
    auto* rollingRow = new QHBoxLayout(rolling);
    rollingRow->setContentsMargins(0, 0, 6, 0);
    rollingRow->setSpacing(8);
    QLabel* rollingLabel = plainLabel(QStringLiteral("Keep now in the middle"), hanken(12, QFont::DemiBold), rolling);
    m_mistLabels.append(rollingLabel);
    rollingRow->addWidget(rollingLabel);
    m_rolling = new Toggle(rolling);
    m_rolling->setObjectName(QStringLiteral("rolling"));
    connect(m_rolling, &Toggle::flipped, this, [this](bool on) { m_store.setRolling(on); });
    rollingRow->addWidget(m_rolling);
    row->addWidget(rolling);

    m_appearance = new AppearancePicker(header);
    connect(m_appearance, &AppearancePicker::picked, this, [this](const QString& key) { m_store.setAppearance(key); });
    row->addWidget(m_appearance);

    PlainButton::Face face;
    face.text = QStringLiteral("Done");
    face.font = hanken(13, QFont::DemiBold);
    face.colour = fixedInk(Qt::white);
    face.fill = ink(&Palette::button);
    face.radius = 10;
    face.padding = QMarginsF(16, 7, 16, 7);
    auto* done = new PlainButton(face, header);
    done->setObjectName(QStringLiteral("done"));
    connect(done, &PlainButton::clicked, this, &SettingsView::pressDone);
    row->addWidget(done);
    return header;
}

QWidget* SettingsView::buildAddPanel()
{
    m_addPanel = new QWidget;
    auto* panel = new QVBoxLayout(m_addPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(8);
    QLabel* heading = plainLabel(QStringLiteral("Add a place"), hanken(13, QFont::DemiBold), m_addPanel);
    m_mistLabels.append(heading);
    panel->addWidget(heading);

    // The field, the rows and the look-up button, 6 apart; a stack without rows takes no gap.
    m_searchArea = new QWidget(m_addPanel);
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
    const QString placeholder = QStringLiteral("A city \u2014 Tokyo, Nairobi, Toronto\u2026");
    if (snapshotMode()) {
        // Cut at its start, as the field shows a long query scrolled to its end.
        m_searchStill = new ElidedLabel(hanken(15), Qt::ElideLeft, searchBox);
        m_searchStill->setText(m_query.isEmpty() ? placeholder : embedded(m_query));
        field->addWidget(m_searchStill, 1);
    } else {
        m_search = new Field(true, searchBox);
        m_search->setObjectName(QStringLiteral("search"));
        m_search->setPlaceholderText(placeholder);
        m_search->setFont(hanken(15));
        m_search->setText(m_query);
        connect(m_search, &QLineEdit::textEdited, this, &SettingsView::setQuery);
        connect(m_search, &QLineEdit::returnPressed, this, [this] {
            const QList<City> found = matches();
            if (!found.isEmpty())
                add(found.first());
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
    connect(m_lookUpButton, &PlainButton::clicked, this, &SettingsView::lookUp);
    searchArea->addWidget(m_lookUpButton);
    panel->addWidget(m_searchArea);

    m_notice = new Card(12, ink(&Palette::chip), {}, m_addPanel);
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
    return m_addPanel;
}

QWidget* SettingsView::buildBottomBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    auto legendPart = [bar](const QString& symbol, Ink symbolColour, const QString& text) {
        PlainButton::Face face;
        face.symbol = symbol;
        face.symbolSize = 12;
        face.symbolWeight = QFont::Normal;
        face.symbolColour = std::move(symbolColour);
        face.text = text;
        face.font = hanken(12);
        face.colour = ink(&Palette::mist);
        face.spacing = 0;
        auto* part = new PlainButton(face, bar);
        part->setClickable(false);
        return part;
    };
    auto* legend = new QHBoxLayout;
    legend->setSpacing(0);
    legend->addWidget(legendPart(QStringLiteral("star.fill"), ink(&Palette::fair),
        QStringLiteral("  Two favourites sit beside the notch.     ")));
    legend->addWidget(legendPart(QStringLiteral("house.fill"), ink(&Palette::homeTime),
        QStringLiteral("  One is home, the clock the rest follow.")));
    row->addLayout(legend);
    row->addStretch(1);

    auto* group = new QHBoxLayout;
    group->setSpacing(10);
    group->setContentsMargins(0, 0, 14, 0);
    QLabel* version = plainLabel(QStringLiteral("Tavimore ") + NotchUI::version(), hanken(12, QFont::DemiBold), bar);
    version->setObjectName(QStringLiteral("version"));
    m_mistLabels.append(version);
    group->addWidget(version);
    PlainButton::Face updateFace;
    updateFace.font = hanken(12, QFont::DemiBold);
    updateFace.colour = ink(&Palette::fair);
    m_update = new PlainButton(updateFace, bar);
    m_update->setObjectName(QStringLiteral("update"));
    m_update->setToolTip(QStringLiteral("Check for a new version now (u in the ribbon)"));
    connect(m_update, &PlainButton::clicked, this, [this] { m_ui.onUpdates(); });
    group->addWidget(m_update);
    PlainButton::Face quitFace = updateFace;
    quitFace.text = QStringLiteral("Quit");
    quitFace.colour = ink(&Palette::mist);
    auto* quit = new PlainButton(quitFace, bar);
    quit->setObjectName(QStringLiteral("quit"));
    quit->setToolTip(QStringLiteral("Quit Tavimore (Ctrl+Q in the ribbon)"));
    connect(quit, &PlainButton::clicked, this, [this] { m_ui.onQuit(); });
    group->addWidget(quit);
    row->addLayout(group);

    auto* login = new QHBoxLayout;
    login->setSpacing(8);
    QLabel* loginLabel = plainLabel(QStringLiteral("Open at login"), hanken(12, QFont::DemiBold), bar);
    m_mistLabels.append(loginLabel);
    login->addWidget(loginLabel);
    m_loginSwitch = new Toggle(bar);
    m_loginSwitch->setObjectName(QStringLiteral("login"));
    connect(m_loginSwitch, &Toggle::flipped, this, [this](bool on) {
        m_login.set(on);
        m_loginOn = m_login.enabled();
        refresh();
    });
    login->addWidget(m_loginSwitch);
    row->addLayout(login);
    return bar;
}

std::optional<int> SettingsView::editorIndex() const
{
    if (m_editing && *m_editing >= 0 && *m_editing < m_store.config().places.size())
        return m_editing;
    return std::nullopt;
}

void SettingsView::setEditing(std::optional<int> index)
{
    m_editing = index;
    refresh();
    keepSearchFocus();
}

void SettingsView::setQuery(const QString& text)
{
    m_query = text;
    m_remote.clear();
    if (m_search && m_search->text() != text)
        m_search->setText(text);
    refresh();
}

QList<City> SettingsView::matches() const
{
    auto fresh = [this](const QList<City>& cities) {
        QList<City> out;
        for (const City& c : uniqueCities(cities)) {
            if (out.size() == 6)
                break;
            if (!m_store.has(c))
                out.append(c);
        }
        return out;
    };
    const QList<City> catalogue = fresh(Cities::search(m_query));
    return catalogue.isEmpty() ? fresh(m_remote) : catalogue;
}

QString SettingsView::describe(const City& city) const
{
    const std::optional<QTimeZone> tz = m_store.zone(city.zone);
    // The geocoder's country names are outside text, drawn within this one line.
    const QString country = embedded(city.country);
    if (!tz)
        return country;
    const Row row(-1, city.name, city.shortCode, *tz, std::nullopt, false);
    const QDateTime now = m_store.now();
    QStringList parts;
    for (const QString& part : {country, row.abbr(now), m_store.time(now, row), m_store.diff(row, now)}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(dot);
}

void SettingsView::add(const City& city)
{
    m_store.add(city);
    m_query.clear();
    m_remote.clear();
    if (m_search)
        m_search->clear();
    refresh();
    if (m_store.config().places.size() < Store::maxPlaces)
        focusSearch();
}

void SettingsView::lookUp()
{
    const int request = ++m_lookUps;
    const QString text = m_query;
    m_lookingUp = true;
    // Look-ups are not cancelled, so an older one may end last; only the newest may speak.
    m_cities.lookUp(text, this, [this, request, text](const QList<City>& cities) {
        if (request != m_lookUps)
            return;
        m_lookingUp = false;
        if (text == m_query)
            m_remote = uniqueCities(cities);
        refresh();
        keepSearchFocus();
    });
    refresh();
}

void SettingsView::renameFromField(int index, const QString& text)
{
    if (blankName(text) || index >= m_store.config().places.size())
        return;
    m_store.rename(index, text);
}

void SettingsView::setHome(int index)
{
    if (index < 0 || index >= m_store.config().places.size() || m_store.isHome(index))
        return;
    takeFocusFrom(this);
    m_store.setHome(index);
    // The new home moves to the front and the places before it shift down one; the editor follows its place.
    if (m_editing == index)
        m_editing = 0;
    else if (m_editing && *m_editing >= 0 && *m_editing < index)
        m_editing = *m_editing + 1;
    refresh();
    keepSearchFocus();
}

void SettingsView::move(int index, int offset)
{
    const QList<Place> before = m_store.config().places;
    takeFocusFrom(this);
    m_store.move(index, offset);
    if (m_store.config().places == before)
        return;
    if (m_editing == index)
        m_editing = index + offset;
    else if (m_editing == index + offset)
        m_editing = index;
    refresh();
    keepSearchFocus();
}

void SettingsView::remove(int index)
{
    takeFocusFrom(this);
    m_editing.reset();
    m_store.remove(index);
    refresh();
    keepSearchFocus();
}

void SettingsView::pressDone()
{
    m_ui.setSettingsShown(false);
    emit done();
}

void SettingsView::takeFocusFrom(QWidget* w)
{
    QWidget* focus = window()->focusWidget();
    if (!focus)
        focus = QApplication::focusWidget();
    if (focus && focus != this && (focus == w || w->isAncestorOf(focus)))
        setFocus(Qt::OtherFocusReason);
}

void SettingsView::focusSearch()
{
    if (m_search && m_search->isVisibleTo(this))
        m_search->setFocus(Qt::OtherFocusReason);
}

bool SettingsView::searchOffered() const
{
    return m_search && !editorIndex() && m_store.config().places.size() < Store::maxPlaces;
}

void SettingsView::keepSearchFocus()
{
    QWidget* focus = window()->focusWidget();
    if (focus == this && searchOffered())
        focusSearch();
}

void SettingsView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The buttons take no focus, so a click on one lands the keys here; they belong in the search while
    // it shows, where Return adds the first result.
    if (event->reason() == Qt::MouseFocusReason)
        keepSearchFocus();
}

void SettingsView::keyPressEvent(QKeyEvent* event)
{
    // Only a Return that no field kept reaches here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        pressDone();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SettingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        if (m_store.config().places.size() < Store::maxPlaces && !editorIndex())
            focusSearch();
        else
            setFocus(Qt::OtherFocusReason);
    }
}

void SettingsView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refresh();
}

void SettingsView::refresh()
{
    if (m_closing)
        return;
    const Palette& p = paletteOf(this);
    for (QLabel* label : std::as_const(m_mistLabels))
        setLabelColour(label, p.mist);
    m_rolling->setValue(m_store.config().rolling);
    m_appearance->setSelected(m_store.config().appearance);
    const std::optional<QString>& update = m_ui.updateReady();
    m_update->setText(update ? QStringLiteral("Update to ") + *update : QStringLiteral("Check for updates"));
    m_loginSwitch->setValue(snapshotMode() || m_loginOn);
    refreshList();
    refreshAddPanel();
    const std::optional<int> editor = editorIndex();
    if (editor) {
        takeFocusFrom(m_addPanel);
        m_addPanel->hide();
        m_week->showPlace(*editor);
    } else {
        m_week->hideEditor();
        m_addPanel->show();
    }
}

void SettingsView::refreshList()
{
    // Taking focus out of a leaving row refreshes again; this pass finishes what that one would do.
    if (m_arranging)
        return;
    const QList<Place>& places = m_store.config().places;
    const int count = int(places.size());
    m_listHeader->setText(QStringLiteral("Your places  \u00B7  ") + QString::number(count) + QStringLiteral(" of ")
        + QString::number(Store::maxPlaces));
    const auto labels = [](const QList<Place>& list) {
        QStringList out;
        for (const Place& p : list)
            out.append(p.label);
        return out;
    };
    if (m_rows.size() != count || labels(places) != labels(m_shownPlaces)) {
        const QScopedValueRollback arranging(m_arranging, true);
        const QList<int> origins = placeOrigins(m_shownPlaces, places);
        QList<PlaceRow*> rows;
        for (int i = 0; i < count; ++i) {
            const int origin = origins.at(i);
            rows.append(origin >= 0 && origin < m_rows.size() ? m_rows.at(origin) : new PlaceRow(*this, i, m_rowStack));
        }
        QList<QWidget*> order;
        for (int i = 0; i < count; ++i) {
            rows.at(i)->setIndex(i);
            rows.at(i)->setObjectName(QStringLiteral("place-") + QString::number(i));
            order.append(rows.at(i));
        }
        for (PlaceRow* row : std::as_const(m_rows)) {
            if (!rows.contains(row)) {
                takeFocusFrom(row);
                row->setObjectName(QStringLiteral("leavingPlace"));
            }
        }
        m_rows = rows;
        // Pictures are drawn at rest, and so is whatever happens before the view is on screen.
        m_rowStack->arrange(order, isVisible() && !snapshotMode());
    }
    m_shownPlaces = places;
    for (PlaceRow* row : std::as_const(m_rows))
        row->refresh();
}

void SettingsView::refreshAddPanel()
{
    const bool full = m_store.config().places.size() >= Store::maxPlaces;
    if (full)
        takeFocusFrom(m_searchArea);
    m_searchArea->setVisible(!full);
    m_notice->setVisible(full);
    if (m_searchStill) {
        m_searchStill->setText(
            m_query.isEmpty() ? QStringLiteral("A city \u2014 Tokyo, Nairobi, Toronto\u2026") : embedded(m_query));
        setLabelColour(m_searchStill, m_query.isEmpty() ? paletteOf(this).mist : paletteOf(this).text);
    }

    // Rows are rebuilt; they take no focus, so nothing the user holds is lost.
    while (QLayoutItem* item = m_resultsLayout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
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
        face.fixed = QSizeF(552, 44);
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
        connect(button, &PlainButton::clicked, this, [this, city] { add(city); });
        m_resultsLayout->addWidget(button);
        button->show();
    }
    m_results->setVisible(!found.isEmpty());

    const bool offerLookUp = !full && found.isEmpty() && m_query.trimmed().size() >= 3;
    m_lookUpButton->setVisible(offerLookUp);
    PlainButton::Face face = m_lookUpButton->face();
    face.symbol = m_lookingUp ? QStringLiteral("hourglass") : QStringLiteral("map");
    const QString before
        = m_lookingUp ? QStringLiteral("Looking up \u201C") : QStringLiteral("Not in the list \u2014 look up \u201C");
    const QString after = m_lookingUp ? QStringLiteral("\u201D\u2026") : QStringLiteral("\u201D with GeoNames");
    // A long query is cut in its middle, so its start, its end, the closing quote and what follows stay.
    const qreal room = rightColumnWidth - Symbols::size(face.symbol, face.symbolSize).width() - face.spacing - 2;
    face.text = before + elideBeside(face.font, embedded(m_query), before + after, room, Qt::ElideMiddle) + after;
    m_lookUpButton->setFace(face);
}

QString SettingsView::shortDay(const QString& key)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate date = QDate::fromString(key, QStringLiteral("yyyy-MM-dd"));
    if (!shape.match(key).hasMatch() || !date.isValid())
        return key;
    return QLocale(QLocale::English, QLocale::UnitedKingdom).toString(date, QStringLiteral("ddd d MMM"));
}

QString SettingsView::stepperText(double hours)
{
    const int minutes = workMinutes(hours);
    return QString::asprintf("%02d:%02d", minutes / 60, minutes % 60);
}

QStringList SettingsView::comingDaysOff(int index) const
{
    const Config& config = m_store.config();
    const QList<Row> rows = m_store.places();
    if (index < 0 || index >= config.places.size() || index >= rows.size())
        return {};
    const QString today = Holidays::key(m_store.now(), rows.at(index).tz);
    QStringList coming;
    for (const QString& key : config.places.at(index).daysOff.value_or(QStringList())) {
        if (coming.size() == 5)
            break;
        if (key >= today)
            coming.append(key);
    }
    return coming;
}

QString SettingsView::statusLine(int index) const
{
    const QList<Row> rows = m_store.places();
    if (index < 0 || index >= rows.size() || index >= m_store.config().places.size())
        return {};
    const Row& row = rows.at(index);
    const std::optional<QString> country = Country::code(QString::fromUtf8(row.tz.id()));
    if (!country)
        return QStringLiteral("No country for this time zone.");
    const QString name = Country::name(*country);
    if (m_store.config().places.at(index).holidays == false)
        return QStringLiteral("Off \u2014 ") + name + QStringLiteral("'s holidays are left out.");
    const Holidays& holidays = m_store.holidays();
    if (holidays.days().contains(*country)) {
        QStringList next;
        for (const auto& [key, holiday] : holidays.upcoming(*country, Holidays::key(m_store.now(), row.tz), 3))
            next.append(embedded(holiday.name) + u' ' + shortDay(key));
        return name + QStringLiteral(", from Google's public calendar. Next: ") + next.join(QStringLiteral(" \u00B7 "));
    }
    if (holidays.missing().contains(*country))
        return QStringLiteral("No holiday calendar found for ") + name + u'.';
    return QStringLiteral("Fetching ") + name + QStringLiteral("'s holidays\u2026");
}

std::optional<QString> SettingsView::resetLabel(int index) const
{
    const QList<Row> rows = m_store.places();
    if (index < 0 || index >= rows.size() || index >= m_store.config().places.size())
        return std::nullopt;
    const Place& place = m_store.config().places.at(index);
    if (!place.work && !place.workdays && place.holidays != false)
        return std::nullopt;
    const std::optional<QString> country = Country::code(QString::fromUtf8(rows.at(index).tz.id()));
    const bool weekdays = Country::workingDays(country) == QList<int>{2, 3, 4, 5, 6};
    return QStringLiteral("Back to 8\u201318, ")
        + (weekdays ? QStringLiteral("Monday to Friday") : QStringLiteral("the usual week"))
        + QStringLiteral(", with holidays");
}
