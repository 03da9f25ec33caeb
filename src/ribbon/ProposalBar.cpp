/*
 * Lays out and runs the bar that shows the fairest hour, the proposed block or the field for
 * typing a time. Store changes reach refresh, which has build pick the mode, gather items for the
 * main line, work out the height with the lines below, and only then place everything. The result
 * feeds three things: the pieces that are painted, the controls that take clicks, and the
 * rectangle where the one real child widget, the text field, is put. Clicks and typing go back
 * into the store, whose change signal starts the next round. A hidden bar that has been shown
 * before waits with a stale layout while its shape stays the same.
 */
#include "ribbon/ProposalBar.h"

#include "look/Hanken.h"
#include "look/Symbols.h"
#include "look/Veskaran.h"
#include "model/Store.h"
#include "places/OutsideText.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <limits>

namespace {

struct Fonts {
    QFont heading = hanken(14, QFont::Bold);
    QFont strong = hanken(14, QFont::DemiBold);
    QFont regular = hanken(14);
    QFont aside = hanken(12);
    QFont field = hanken(15, QFont::DemiBold);
    QFont summary = hanken(13);
    QFont notes = hanken(12, QFont::DemiBold);
    QFont segment = hanken(12, QFont::Medium);
    QFont segmentSelected = hanken(12, QFont::Bold);
    QFont chip = hanken(12, QFont::DemiBold);
    QFont copy = hanken(13, QFont::DemiBold);
};

// Built on first use, when the application object that QFont needs is there, and shared from then
// on by measuring and drawing, which must use the same font for widths to fit.
const Fonts& fonts()
{
    static const Fonts all;
    return all;
}

// Symbols that lead a line without a font of their own show at the default text size.
constexpr qreal defaultSize = 13;
constexpr qreal inset = 16;
constexpr qreal padTop = 11;
constexpr qreal minHeight = 46;
// Stands for no limit when a line is measured at its natural width.
constexpr qreal unlimited = std::numeric_limits<qreal>::max();

QPainterPath rectPath(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

using Pieces = QList<Scene::Piece>;
using Controls = QList<PlainControls::Control>;

// Takes its size from the symbol itself; the lambda copies all but the list, which must still
// exist when the item is placed.
Scene::Item symbolItem(Pieces& pieces, const QString& name, qreal size, const QColor& colour,
    QFont::Weight weight = QFont::Normal, const QString& control = {})
{
    const QSizeF box = Symbols::size(name, size);
    return {box, [&pieces, name, size, colour, weight, control](const QRectF& at) {
                pieces.append(Scene::Symbol{name, at, size, colour, weight, control});
            }};
}

// Runs on one line, cut at the end when the line is short.
Scene::Item runsItem(Pieces& pieces, const QList<Scene::Run>& runs)
{
    // Measured without a limit to learn the width the runs would like. They are laid out again at
    // the width they are really given, which is where a long line gets cut.
    const Scene::Line natural = Scene::line(runs, unlimited);
    return {QSizeF(natural.width, natural.height()),
        [&pieces, runs](const QRectF& at) {
            for (const Scene::Text& text : Scene::placed(Scene::line(runs, at.width()), at.topLeft()))
                pieces.append(text);
        },
        Scene::Item::shrinks};
}

// Pushes the items after it to the right, and still asks for 8 points of its own when the line is
// full.
Scene::Item spacer()
{
    return {QSizeF(8, 0), {}, Scene::Item::flexible};
}

// The width adds up from the left: 14 padding, the envelope, 6 between, the text, 14 padding. The
// drawing below uses the same numbers, so a change to one needs the other.
Scene::Item copyButton(Pieces& pieces, Controls& controls, const Palette& palette, const std::function<void()>& onCopy)
{
    const Fonts& f = fonts();
    const QString text = RibbonTexts::copyLabel();
    const QSizeF symbol = Symbols::size(QStringLiteral("envelope"), 13);
    const qreal textWidth = Scene::textWidth(text, f.copy);
    const QSizeF size(14 + symbol.width() + 6 + textWidth + 14, 7 + Scene::lineHeight(f.copy) + 7);
    return {size, [&pieces, &controls, palette, onCopy, symbol, text, textWidth](const QRectF& at) {
                const QString control = QStringLiteral("copy");
                pieces.append(Scene::Shape{
                    at, CornerRadii::all(10), false, palette.button, withOpacity(Qt::white, 0.35), 1, control});
                const qreal x = at.left() + 14;
                pieces.append(Scene::Symbol{QStringLiteral("envelope"),
                    QRectF(x, at.center().y() - symbol.height() / 2, symbol.width(), symbol.height()), 13, Qt::white,
                    QFont::DemiBold, control});
                Scene::Text label = Scene::textCentred(
                    text, fonts().copy, Qt::white, QRectF(x + symbol.width() + 6, at.top(), textWidth, at.height()));
                label.control = control;
                pieces.append(label);
                QPainterPath shape;
                shape.addRoundedRect(at, 10, 10);
                controls.append({control, shape, RibbonTexts::copyTooltip(), onCopy});
            }};
}

// With four durations the picker would be 2 * 2 + 4 * 32 + 3 * 2 = 138 wide, and it is 2 * 2 + 24
// = 28 high whatever their number.
Scene::Item durationPicker(Pieces& pieces, Controls& controls, Store& store, const Palette& palette)
{
    constexpr qreal segment = 32, segmentHeight = 24, gap = 2, margin = 2;
    const qreal count = qreal(Store::durations.size());
    const QSizeF size(2 * margin + count * segment + (count - 1) * gap, 2 * margin + segmentHeight);
    Store* s = &store;
    return {size, [&pieces, &controls, s, palette](const QRectF& at) {
                pieces.append(Scene::Shape{at, CornerRadii::all(8), false, palette.chip, palette.chipBorder, 1});
                qreal x = at.left() + margin;
                for (const int minutes : Store::durations) {
                    // Read when the item is placed, from the store itself; a new duration shows
                    // after the next build.
                    const bool selected = minutes == s->duration();
                    const QRectF box(x, at.top() + margin, segment, segmentHeight);
                    const QString control = QStringLiteral("segment:%1").arg(minutes);
                    if (selected)
                        pieces.append(Scene::Shape{box, CornerRadii::all(6), false, palette.button, {}, 0, control});
                    Scene::Text label = Scene::textCentred(RibbonTexts::segmentLabel(minutes),
                        selected ? fonts().segmentSelected : fonts().segment, selected ? Qt::white : palette.mist, box);
                    label.control = control;
                    pieces.append(label);
                    // The whole box takes the click, square corners included, though the fill
                    // behind the selected one is rounded.
                    controls.append({control, rectPath(box), RibbonTexts::segmentTooltip(minutes),
                        [s, minutes] { s->setDuration(minutes); }});
                    x += segment + gap;
                }
            }};
}

// Trailing puts the symbol after the text. With a symbol 8 wide and text 30 wide the button is 62
// wide: placed at 100, a leading symbol starts at 110 and the text at 122; a trailing symbol
// starts at 144 and the text at 110, which leaves the same gap of 4.
Scene::Item nudge(Pieces& pieces, Controls& controls, const QString& name, const QString& symbolName, bool trailing,
    const QString& tooltip, const std::function<void()>& action, const Palette& palette)
{
    const Fonts& f = fonts();
    const QString text = QStringLiteral("5 min");
    const QSizeF symbol = Symbols::size(symbolName, 12);
    const qreal textWidth = Scene::textWidth(text, f.chip);
    const QSizeF size(10 + symbol.width() + 4 + textWidth + 10, 6 + Scene::lineHeight(f.chip) + 6);
    return {size, [=, &pieces, &controls](const QRectF& at) {
                pieces.append(Scene::Shape{at, CornerRadii::all(8), false, palette.chip, palette.chipBorder, 1, name});
                const qreal symbolX = trailing ? at.right() - 10 - symbol.width() : at.left() + 10;
                const qreal textX = trailing ? at.left() + 10 : symbolX + symbol.width() + 4;
                pieces.append(Scene::Symbol{symbolName,
                    QRectF(symbolX, at.center().y() - symbol.height() / 2, symbol.width(), symbol.height()), 12,
                    palette.text, QFont::DemiBold, name});
                Scene::Text label = Scene::textCentred(
                    text, fonts().chip, palette.text, QRectF(textX, at.top(), textWidth, at.height()));
                label.control = name;
                pieces.append(label);
                QPainterPath shape;
                shape.addRoundedRect(at, 8, 8);
                controls.append({name, shape, tooltip, action});
            }};
}

} // namespace

// The typed-time field: plain, with no frame or backdrop of its own, in the bar's font.
class ProposalBar::Field final : public QLineEdit {
public:
    // Starts hidden; refresh shows it once a layout has a place for it.
    explicit Field(QWidget* parent)
        : QLineEdit(parent)
    {
        setObjectName(QStringLiteral("timeQuery"));
        setFrame(false);
        // A typed place name in another script still leaves the time at the left.
        setLayoutDirection(Qt::LeftToRight);
        setFont(fonts().field);
        setPlaceholderText(RibbonTexts::queryPlaceholder());
        setAttribute(Qt::WA_MacShowFocusRect, false);
        // Only the backdrop is set here; every other colour still comes from the panel's scheme.
        QPalette mine = palette();
        // Set for each group, or the backdrop would come back when the window loses focus or the
        // field is disabled.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            mine.setColor(group, QPalette::Base, Qt::transparent);
        setPalette(mine);
        hide();
    }
};

// A missing onCopy is replaced by a function that does nothing, so the copy button always has an
// action and still takes clicks. The refresh at the end gives the bar its size before it is first
// shown.
ProposalBar::ProposalBar(Store& store, bool solid, std::function<void()> onCopy, QWidget* parent)
    : PlainControls(parent)
    , m_store(store)
    , m_solid(solid)
    , m_onCopy(onCopy ? std::move(onCopy) : [] {})
    , m_field(new Field(this))
{
    // textEdited comes from the user's typing alone, not from setText, so refresh can write into
    // the field without starting a loop. The query is stored first, so that the preview is asked
    // for with the new text in place.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_store.setTimeQuery(text);
        m_store.preview();
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { m_store.finishTyping(true); });
    connect(&m_store, &Store::changed, this, &ProposalBar::storeChanged);
    refresh();
}

// A closed bar still lays itself out when its shape changes, for instance when off notes appear
// and make it taller.
void ProposalBar::storeChanged()
{
    // Nothing here shows the hovered column.
    if (m_store.announcingHoverOnly())
        return;
    // The closed panel sees the clock's every tick; nobody looks at it then.
    if (m_shownOnce && !isVisible() && shape(m_store) == m_layout.shape) {
        m_stale = true;
        return;
    }
    refresh();
}

QLineEdit* ProposalBar::field() const
{
    return m_field;
}

// Placing functions refer to the local layout and content, so both rows must be placed before this
// returns. The actions kept in the controls capture the store's pointer and copied values instead,
// and so need the store to outlive the bar. Solid leaves out the buttons and keeps the texts.
ProposalBar::Layout ProposalBar::build(
    Store& store, const Palette& palette, bool solid, const std::function<void()>& onCopy)
{
    using RibbonTexts::BarMode;
    const Fonts& f = fonts();
    Layout layout;
    layout.mode = RibbonTexts::barMode(store.timeQuery(), store.proposal());
    layout.shape.mode = layout.mode;
    layout.border = RibbonTexts::barBorder(layout.mode, palette);
    // Gathered apart from the layout's own pieces and appended after the backdrop, so that it is
    // painted over it.
    Pieces content;
    Controls& controls = layout.controls;
    Store* s = &store;

    QList<Scene::Item> main;
    switch (layout.mode) {
    case BarMode::fairest: {
        const int fair = store.fairestCol();
        // The fairest hour may lie outside the columns on show. Then its date goes before the
        // summary, and the key that leads there is named at the end.
        const bool beyond = !store.columns().contains(fair);
        layout.shape.beyond = beyond;
        const QDateTime at = store.instant(fair);
        QList<Scene::Run> runs{{QStringLiteral("Fairest hour   "), f.heading, palette.fair}};
        if (beyond)
            runs.append({store.date(at, store.homeRow()) + QStringLiteral(" · "), f.strong, palette.text});
        runs.append({store.summary(at), f.regular, palette.text});
        if (beyond)
            runs.append({QStringLiteral("   f to go there"), f.aside, palette.mist});
        main.append(symbolItem(content, QStringLiteral("person.3.fill"), defaultSize, palette.fair));
        main.append(runsItem(content, runs));
        main.append(spacer());
        if (!solid)
            main.append(copyButton(content, controls, palette, onCopy));
        break;
    }
    case BarMode::proposed: {
        const Row home = store.homeRow();
        // Reading the proposal relies on barMode giving this mode only when there is one.
        const QList<Scene::Run> runs{{QStringLiteral("Proposed   "), f.heading, palette.proposed},
            {store.range(*store.proposal(), home) + u' ' + embedded(home.label), f.strong, palette.text}};
        main.append(symbolItem(content, QStringLiteral("clock.fill"), defaultSize, palette.proposed));
        main.append(runsItem(content, runs));
        main.append(spacer());
        if (!solid) {
            main.append(durationPicker(content, controls, store, palette));
            main.append(nudge(
                content, controls, QStringLiteral("earlier"), QStringLiteral("chevron.left"), false,
                RibbonTexts::earlierTooltip(), [s] { s->step(-5); }, palette));
            main.append(nudge(
                content, controls, QStringLiteral("later"), QStringLiteral("chevron.right"), true,
                RibbonTexts::laterTooltip(), [s] { s->step(5); }, palette));
            const QSizeF clear = Symbols::size(QStringLiteral("xmark.circle.fill"), 15);
            // The symbol's own box is the button, with an ellipse in it for the clicks, so its
            // corners do not react.
            main.append({clear, [&content, &controls, s, palette](const QRectF& at) {
                             content.append(Scene::Symbol{QStringLiteral("xmark.circle.fill"), at, 15, palette.mist,
                                 QFont::Normal, QStringLiteral("clear")});
                             QPainterPath shape;
                             shape.addEllipse(at);
                             controls.append({QStringLiteral("clear"), shape, RibbonTexts::clearTooltip(),
                                 [s] { s->backToNow(); }});
                         }});
            main.append(copyButton(content, controls, palette, onCopy));
        }
        break;
    }
    case BarMode::typing: {
        main.append(symbolItem(content, QStringLiteral("clock"), defaultSize, palette.fair));
        // Nothing is drawn here; the rectangle is kept for refresh, which lays the real field over
        // it. The item asks for 120 and grows into the width that the hint leaves.
        main.append({QSizeF(120, Scene::lineHeight(f.field) + 4), [&layout](const QRectF& at) { layout.field = at; },
            Scene::Item::flexible});
        // An empty item: with the row's spacing of 12 on both sides, the hint stands 12 + 8 + 12 =
        // 32 from the field.
        main.append({QSizeF(8, 0)});
        const QString hint = RibbonTexts::typingHint(store.timeQueryValid());
        main.append({QSizeF(Scene::textWidth(hint, f.aside), Scene::lineHeight(f.aside)),
            [&content, hint, palette](
                const QRectF& at) { content.append(Scene::textAt(hint, fonts().aside, palette.mist, at.topLeft())); }});
        break;
    }
    }

    // The lines under the main one.
    const qreal lineWidth = barWidth - 2 * inset;
    QList<Scene::Text> below;
    qreal belowHeight = 0;
    std::optional<QString> summary;
    QStringList notes;
    // While a query is being typed there are no lines below. Otherwise the notes are about the
    // proposal if there is one, else about the fairest hour, and the summary line comes only with
    // a proposal, since the fairest hour has its summary in the main line.
    if (!store.timeQuery()) {
        if (store.proposal())
            summary = store.summary(*store.proposal());
        notes = store.offNotes(store.proposal() ? *store.proposal() : store.instant(store.fairestCol()));
    }
    layout.shape.notes = !notes.isEmpty();
    // These heights are summed before anything is placed, so they must match the gaps and fonts
    // used when the lines are drawn further down.
    if (summary)
        belowHeight += 6 + Scene::lineHeight(f.summary);
    if (!notes.isEmpty())
        belowHeight += 6
            + std::max(Scene::lineHeight(f.notes),
                Symbols::size(QStringLiteral("calendar.badge.exclamationmark"), 12).height());

    const qreal mainHeight = Scene::itemsHeight(main);
    const qreal contentHeight = mainHeight + belowHeight;
    // A main line of 20 alone needs 20 + 22 = 42, so the minimum of 46 holds and y becomes 13.
    // With a summary of 16 the content is 20 + 6 + 16 = 42, the bar 64 high and y 11.
    const qreal height = std::max(minHeight, contentHeight + 2 * padTop);
    layout.size = QSizeF(barWidth, height);
    qreal y = (height - contentHeight) / 2;

    layout.pieces.append(
        Scene::Shape{QRectF(QPointF(), layout.size), CornerRadii::all(14), false, palette.chip, layout.border, 1});
    // This runs the main items' functions, filling content, the controls and, while typing, the
    // field's rectangle.
    Scene::hstack(main, QPointF(inset, y), lineWidth, 12);
    y += mainHeight;
    if (summary) {
        y += 6;
        // Cut to the line's width, as nothing here wraps.
        content.append(
            Scene::textAt(Scene::elided(*summary, f.summary, lineWidth), f.summary, palette.mist, QPointF(inset, y)));
        y += Scene::lineHeight(f.summary);
    }
    if (!notes.isEmpty()) {
        y += 6;
        const QString text = RibbonTexts::offNotes(notes);
        // These items are made after the main line was placed and are placed at once; they add no
        // controls.
        QList<Scene::Item> line{
            symbolItem(content, QStringLiteral("calendar.badge.exclamationmark"), 12, palette.offText, QFont::DemiBold),
            runsItem(content, {{text, f.notes, palette.offText}})};
        Scene::hstack(line, QPointF(inset, y), lineWidth, 6);
    }
    layout.pieces.append(content);
    return layout;
}

// Gives what build would store as the shape, without measuring or drawing. The two must agree, or
// a hidden bar would rebuild needlessly or keep a wrong height. Typing leaves beyond and notes
// false, as build works out no notes while a query is there.
ProposalBar::Shape ProposalBar::shape(Store& store)
{
    Shape shape;
    shape.mode = RibbonTexts::barMode(store.timeQuery(), store.proposal());
    switch (shape.mode) {
    case RibbonTexts::BarMode::fairest: {
        const int fair = store.fairestCol();
        shape.beyond = !store.columns().contains(fair);
        shape.notes = !store.offNotes(store.instant(fair)).isEmpty();
        break;
    }
    case RibbonTexts::BarMode::proposed:
        shape.notes = !store.offNotes(*store.proposal()).isEmpty();
        break;
    case RibbonTexts::BarMode::typing:
        break;
    }
    return shape;
}

// The one place where the layout, the controls, the widget's size and the text field are brought
// in step. The size is rounded up so that a fraction of a point is not cut off.
void ProposalBar::refresh()
{
    m_stale = false;
    m_layout = build(m_store, Palette::of(colourScheme(this)), m_solid, m_onCopy);
    setControls(m_layout.controls);
    const QSize size(qCeil(m_layout.size.width()), qCeil(m_layout.size.height()));
    if (size != minimumSize() || size != maximumSize())
        setFixedSize(size);
    if (m_layout.field) {
        const QString text = m_store.timeQuery().value_or(QString());
        // Setting the text moves the cursor to the end, so text that already matches is left
        // alone; otherwise typing in the middle of the field would throw the cursor out of place.
        if (m_field->text() != text)
            m_field->setText(text);
        m_field->setGeometry(m_layout.field->toAlignedRect());
        // isHidden tells whether the field itself was hidden, even while the whole panel is
        // closed; isVisible would be false then. Focus is thus asked for once, when typing starts,
        // and not at each refresh.
        if (m_field->isHidden()) {
            m_field->show();
            m_field->setFocus(Qt::OtherFocusReason);
        }
    } else if (!m_field->isHidden()) {
        m_field->hide();
    }
    update();
}

QSize ProposalBar::sizeHint() const
{
    return QSize(qCeil(m_layout.size.width()), qCeil(m_layout.size.height()));
}

// Paints the backdrop and the drawn pieces; the text field is a child widget and paints itself on
// top.
void ProposalBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Scene::paint(painter, m_layout.pieces, pressed());
}

// A change that came while the bar was hidden is caught up with here, so old texts are not shown.
void ProposalBar::showEvent(QShowEvent* event)
{
    PlainControls::showEvent(event);
    m_shownOnce = true;
    if (m_stale)
        refresh();
}

// Pieces hold finished colours, so a new palette means a new layout, even while the bar is hidden.
void ProposalBar::changeEvent(QEvent* event)
{
    PlainControls::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refresh();
}
