/*
 * Builds the settings panel and keeps it in step with the store. Controls write to the store, the
 * login item or the NotchUI, and refresh() then reads the values back and passes them to the
 * widgets, so no control is the source of what it shows. m_editing holds the index of the place
 * whose week is open and decides whether the right column shows the week editor or the add panel.
 * Actions that reorder or remove places first take focus out of the fields, then change the store,
 * correct m_editing, refresh, and offer focus to the search again.
 */
#include "settings/SettingsView.h"

#include "look/Hanken.h"
#include "look/NotchUI.h"
#include "look/PanelChrome.h"
#include "model/Store.h"
#include "places/SnapshotMode.h"
#include "platform/LoginItem.h"
#include "settings/AddPlacePanel.h"
#include "settings/PlaceRow.h"
#include "settings/RowStack.h"
#include "settings/SettingsTexts.h"
#include "settings/WeekEditor.h"
#include "settings/controls/AppearancePicker.h"
#include "settings/controls/Field.h"
#include "settings/controls/Ink.h"
#include "settings/controls/PlainButton.h"
#include "settings/controls/PlainLabel.h"
#include "settings/controls/Toggle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// Spaces and tabs only: a name of other white space is the user's business.
bool blankName(const QString& text)
{
    // Empty text never enters the loop, so it counts as blank too.
    for (QChar c : text) {
        if (c != u' ' && c != u'\t')
            return false;
    }
    return true;
}

} // namespace

SettingsView::SettingsView(Store& store, NotchUI& ui, CityLookUp& cities, LoginItem& login, QString query,
    std::optional<int> editing, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_ui(ui)
    , m_cities(cities)
    , m_login(login)
    , m_editing(editing)
    , m_loginOn(login.enabled())
{
    // Focus rests on the view itself whenever no field holds it, so keys never go to a hidden field.
    setFocusPolicy(Qt::StrongFocus);
    // The day offered as a new day off starts as today in the computer's own zone, not in home's.
    // build() has to run before the connections and the first refresh(), which use the widgets it
    // makes without checking them.
    build(std::move(query), store.now().toTimeZone(store.computerZone()).date());
    connect(&m_store, &Store::changed, this, &SettingsView::refresh);
    connect(&m_ui, &NotchUI::updateReadyChanged, this, &SettingsView::refresh);
    refresh();
}

SettingsView::~SettingsView()
{
    // Taking the children away moves focus, which would refresh rows already half gone.
    m_closing = true;
    // The widgets go here, while the members still exist. Left to QWidget's destructor they would
    // go after the members, and refresh() could no longer read m_closing.
    delete m_chrome;
}

QSize SettingsView::sizeHint() const
{
    return {contentWidth, contentHeight + int(PanelChrome::stripeHeight)};
}

void SettingsView::build(QString query, QDate newDayOff)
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
    // Labels in m_mistLabels do not follow the palette by themselves; refresh() colours them on
    // each pass, so a new mist label has to be added to the list.
    m_mistLabels.append(m_listHeader);
    leftLayout->addWidget(m_listHeader);
    m_rowStack = new RowStack(8, left);
    leftLayout->addWidget(m_rowStack);
    leftLayout->addStretch(1);
    columns->addWidget(left, 0, Qt::AlignTop);

    auto* right = new QWidget(content);
    // Fixed, so a long name or query is cut short inside the column instead of widening it.
    right->setFixedWidth(AddPlacePanel::columnWidth);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(8);
    m_addPanel = new AddPlacePanel(m_store, m_cities, std::move(query), right);
    connect(m_addPanel, &AddPlacePanel::changed, this, &SettingsView::refresh);
    connect(m_addPanel, &AddPlacePanel::answered, this, &SettingsView::keepSearchFocus);
    connect(m_addPanel, &AddPlacePanel::picked, this, &SettingsView::add);
    rightLayout->addWidget(m_addPanel);
    m_week = new WeekEditor(m_store, newDayOff, right);
    connect(m_week, &WeekEditor::closeClicked, this, [this] { setEditing(std::nullopt); });
    // Focus inside the editor moves to the view as the editor hides, so that keys do not stay with
    // a field nobody can see.
    connect(m_week, &WeekEditor::hiding, this, [this] { takeFocusFrom(m_week); });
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
    // The flip only writes the value. The switch moves when refresh() hands it what the store then
    // holds.
    connect(m_rolling, &Toggle::flipped, this, [this](bool on) { m_store.setRolling(on); });
    rollingRow->addWidget(m_rolling);
    row->addWidget(rolling);

    m_appearance = new AppearancePicker(header);
    connect(m_appearance, &AppearancePicker::picked, this, [this](const QString& key) { m_store.setAppearance(key); });
    row->addWidget(m_appearance);

    PlainButton::Face face;
    face.text = QStringLiteral("Done");
    face.font = hanken(13, QFont::DemiBold);
    // White whatever the palette, while the fill behind it follows the scheme.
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

QWidget* SettingsView::buildBottomBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    // A legend part is a PlainButton used for its drawing alone: not clickable, it lets clicks
    // through. Its spacing is 0 because the gap after the symbol is made by the spaces that open
    // each text.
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
    // The text stays empty here; refresh() sets it, as it depends on whether an update is ready.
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
    // The state is read back after setting it, so if the change did not take, the switch returns
    // to the real value. It is kept in m_loginOn, outside the store, so the view has to refresh
    // itself here.
    connect(m_loginSwitch, &Toggle::flipped, this, [this](bool on) {
        m_login.set(on);
        m_loginOn = m_login.enabled();
        refresh();
    });
    login->addWidget(m_loginSwitch);
    row->addLayout(login);
    return bar;
}

// m_editing may outlive the place it names, for instance when the list shrinks by a change made
// elsewhere. With three places, an m_editing of 3 gives none, and the add panel shows instead of
// an editor for a missing place.
std::optional<int> SettingsView::editorIndex() const
{
    if (m_editing && *m_editing >= 0 && *m_editing < m_store.config().places.size())
        return m_editing;
    return std::nullopt;
}

// refresh() comes first because it shows or hides the add panel, and the search can only take
// focus while it is shown.
void SettingsView::setEditing(std::optional<int> index)
{
    m_editing = index;
    refresh();
    keepSearchFocus();
}

// The search's state lives in the add panel. This and the accessors for remote results, matches
// and descriptions pass straight through, so a returned reference is good only while the panel
// exists.
const QString& SettingsView::query() const
{
    return m_addPanel->query();
}

void SettingsView::setQuery(const QString& text)
{
    m_addPanel->setQuery(text);
}

const QList<City>& SettingsView::remote() const
{
    return m_addPanel->remote();
}

bool SettingsView::lookingUp() const
{
    return m_addPanel->lookingUp();
}

QDate SettingsView::newDayOff() const
{
    return m_week->newDayOff();
}

QList<City> SettingsView::matches() const
{
    return m_addPanel->matches();
}

QString SettingsView::describe(const City& city) const
{
    return m_addPanel->describe(city);
}

// Clears the query once the city is handed over, then puts the cursor back in the search so that
// several places can be added in a row. At the limit no focus is set, as refresh() has just moved
// it out of the panel.
void SettingsView::add(const City& city)
{
    m_store.add(city);
    m_addPanel->clear();
    refresh();
    if (m_store.config().places.size() < Store::maxPlaces)
        focusSearch();
}

void SettingsView::lookUp()
{
    m_addPanel->lookUp();
}

void SettingsView::renameFromField(int index, const QString& text)
{
    // A blank name is dropped and the stored one stays; any other text is passed on untrimmed.
    if (blankName(text) || index >= m_store.config().places.size())
        return;
    m_store.rename(index, text);
}

void SettingsView::setHome(int index)
{
    if (index < 0 || index >= m_store.config().places.size() || m_store.isHome(index))
        return;
    // Focus leaves the rows while the order is still the old one, so whatever a field reports on
    // losing it carries an index that still fits its place.
    takeFocusFrom(this);
    m_store.setHome(index);
    // The new home moves to the front and the places before it shift down one; the editor follows its place.
    if (m_editing == index)
        m_editing = 0;
    else if (m_editing && *m_editing >= 0 && *m_editing < index)
        m_editing = *m_editing + 1;
    // The store's own signal may have refreshed already with the old m_editing, so this pass is
    // what marks the right row. Making place 2 home turns an editor on 2 into 0 and one on 0 into
    // 1, while one on 3 stays.
    refresh();
    keepSearchFocus();
}

void SettingsView::move(int index, int offset)
{
    // A copy, to be compared after the call: the store may leave the list as it was, for example
    // at its end, and then m_editing must not change.
    const QList<Place> before = m_store.config().places;
    takeFocusFrom(this);
    m_store.move(index, offset);
    if (m_store.config().places == before)
        return;
    // The two places trade positions, so the editor follows whichever it was on. Moving 1 by +1
    // turns an editor on 1 into 2 and one on 2 into 1.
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
    // The editor closes before the removal. With place 1 removed, the old place 2 takes its index,
    // and a refresh set off by the store would open the editor on that one.
    m_editing.reset();
    m_store.remove(index);
    refresh();
    keepSearchFocus();
}

void SettingsView::pressDone()
{
    // The shown state is cleared before the signal, so anything connected to done() already finds
    // the settings marked as closed.
    m_ui.setSettingsShown(false);
    emit done();
}

void SettingsView::takeFocusFrom(QWidget* w)
{
    // The window remembers its focus widget even while it is not active; the application's is only
    // asked when the window has none.
    QWidget* focus = window()->focusWidget();
    if (!focus)
        focus = QApplication::focusWidget();
    // Nothing happens if the view itself has focus or if focus lies outside w, so this can be
    // called before any change without disturbing a field elsewhere.
    if (focus && focus != this && (focus == w || w->isAncestorOf(focus)))
        setFocus(Qt::OtherFocusReason);
}

void SettingsView::focusSearch()
{
    // isVisibleTo() asks whether the field would show once the view does, so the answer does not
    // depend on the view being on screen yet.
    if (Field* search = m_addPanel->search(); search && search->isVisibleTo(this))
        search->setFocus(Qt::OtherFocusReason);
}

bool SettingsView::searchOffered() const
{
    return m_addPanel->search() && !editorIndex() && m_store.config().places.size() < Store::maxPlaces;
}

void SettingsView::keepSearchFocus()
{
    // Focus moves on only from the view itself, never out of a field the user is typing in.
    QWidget* focus = window()->focusWidget();
    if (focus == this && searchOffered())
        focusSearch();
}

// takeFocusFrom() uses OtherFocusReason, so focus parked on the view in the middle of a change is
// not sent on to the search from here.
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
        // Returning without the base class leaves the event accepted, so the same Return does not
        // travel on to the parent widget.
        pressDone();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SettingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as a window being restored, and leaves
    // focus where the user had it.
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
    // Label colours are set by hand and would keep the old scheme's mist without this.
    if (event->type() == QEvent::PaletteChange)
        refresh();
}

// Reads everything afresh, so it can be called at any time after build() and as often as needed.
// Focus is moved out of a part before that part is hidden or closed to input.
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
    m_update->setText(SettingsTexts::updateLabel(update));
    // Pictures show the switch on, whatever this computer's own setting is.
    m_loginSwitch->setValue(snapshotMode() || m_loginOn);
    refreshList();
    if (m_store.config().places.size() >= Store::maxPlaces)
        takeFocusFrom(m_addPanel);
    m_addPanel->refresh(p);
    const std::optional<int> editor = editorIndex();
    if (editor) {
        // Hiding a widget that has focus makes Qt pass it to the next one in the tab chain;
        // parking it on the view first keeps it from landing in some other field.
        takeFocusFrom(m_addPanel);
        m_addPanel->hide();
        m_week->showPlace(*editor, p);
    } else {
        // The editor hides before the add panel shows, so the two never stand in the column
        // together.
        m_week->hideEditor();
        m_addPanel->show();
    }
}

// Keeps one row widget for each place and reuses it when the place moves, so a row can slide to
// its new position. Changes that leave the labels and their order alone, such as new working
// hours, skip the rearranging and only refresh the rows.
void SettingsView::refreshList()
{
    // Taking focus out of a leaving row refreshes again; this pass finishes what that one would do.
    if (m_arranging)
        return;
    const QList<Place>& places = m_store.config().places;
    const int count = int(places.size());
    m_listHeader->setText(SettingsTexts::listHeader(count, Store::maxPlaces));
    const auto labels = [](const QList<Place>& list) {
        QStringList out;
        for (const Place& p : list)
            out.append(p.label);
        return out;
    };
    if (m_rows.size() != count || labels(places) != labels(m_shownPlaces)) {
        const QScopedValueRollback arranging(m_arranging, true);
        // An origin is the old position of the place now at i, and a negative one means a new
        // place. If A, B, C becomes C, A, B, the origins are 2, 0, 1 and no row is made. On the
        // first pass m_rows is empty, so every row is made.
        const QList<int> origins = placeOrigins(m_shownPlaces, places);
        QList<PlaceRow*> rows;
        for (int i = 0; i < count; ++i) {
            const int origin = origins.at(i);
            rows.append(origin >= 0 && origin < m_rows.size() ? m_rows.at(origin) : makeRow(i));
        }
        QList<QWidget*> order;
        for (int i = 0; i < count; ++i) {
            // A reused row must learn its new index, because its signals carry it and the handlers
            // act on the place at that index.
            rows.at(i)->setIndex(i);
            rows.at(i)->setObjectName(QStringLiteral("place-") + QString::number(i));
            order.append(rows.at(i));
        }
        for (PlaceRow* row : std::as_const(m_rows)) {
            // Leaving rows give up focus and their "place-" name, so a search by name finds only
            // current rows. They are not deleted here but left to the row stack, their parent.
            if (!rows.contains(row)) {
                takeFocusFrom(row);
                row->setObjectName(QStringLiteral("leavingPlace"));
            }
        }
        m_rows = rows;
        // Pictures are drawn at rest, and so is whatever happens before the view is on screen.
        m_rowStack->arrange(order, isVisible() && !snapshotMode());
    }
    // Stored on every full pass, rearranged or not, since the next comparison and the next origins
    // are worked out against it.
    m_shownPlaces = places;
    const Palette& p = paletteOf(this);
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->refresh(m_editing == i, p);
}

// The handlers take the index from the signal, not from this call, so the connections stay right
// after the row has moved.
PlaceRow* SettingsView::makeRow(int index)
{
    auto* row = new PlaceRow(m_store, index, m_rowStack);
    connect(row, &PlaceRow::homeClicked, this, &SettingsView::setHome);
    // Pressing the week button of the open place closes it: with 2 open, a press on 2 gives none
    // and a press on 1 opens 1.
    connect(row, &PlaceRow::weekClicked, this,
        [this](int i) { setEditing(m_editing == i ? std::nullopt : std::optional<int>(i)); });
    connect(row, &PlaceRow::moveClicked, this, &SettingsView::move);
    connect(row, &PlaceRow::removeClicked, this, &SettingsView::remove);
    connect(row, &PlaceRow::nameEdited, this, &SettingsView::renameFromField);
    // This is the way a row losing focus leads back into refresh(), even while refreshList() is
    // arranging; m_arranging stops the inner pass there.
    connect(row, &PlaceRow::nameLeft, this, &SettingsView::refresh);
    return row;
}
