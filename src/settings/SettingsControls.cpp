/*
 * Paints and runs the small controls the settings are built from. Colours are passed around as Ink
 * functions and resolved against the widget's palette while painting, so a change of scheme needs
 * a repaint but no new faces. The clickable controls arm on a left press and fire on a release
 * inside. Toggle and AppearancePicker only report what was asked for; their look changes when the
 * owner calls setValue or setSelected. The text controls keep the full text and shorten it as they
 * paint, so a resize needs no new text.
 */
#include "settings/SettingsControls.h"

#include "look/ContinuousRect.h"
#include "look/Hanken.h"
#include "look/Symbols.h"
#include "places/SnapshotMode.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <utility>

// Multiplies the role's own alpha rather than replacing it: a colour at 0.5 with opacity 0.5 comes
// out at 0.25.
Ink ink(QColor Palette::*role, qreal opacity)
{
    return [role, opacity](const Palette& p) {
        QColor c = p.*role;
        c.setAlphaF(c.alphaF() * opacity);
        return c;
    };
}

// For colours that stay the same in both schemes; the palette passed in is ignored.
Ink fixedInk(const QColor& colour)
{
    return [colour](const Palette&) { return colour; };
}

// Looked up on each call and not kept, so the answer follows the widget's current scheme.
const Palette& paletteOf(const QWidget* widget)
{
    return Palette::of(colourScheme(widget));
}

// --- Toggle

Toggle::Toggle(QWidget* parent)
    : QWidget(parent)
{
    // A click here leaves the focus where it is, for instance in a text field being edited.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(26, 15);
}

// Emits nothing, so an owner can set the value in answer to flipped without a loop.
void Toggle::setValue(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    update();
}

void Toggle::paintEvent(QPaintEvent*)
{
    const Palette& p = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule(0, 0, 26, 15);
    painter.fillPath(continuousCapsule(capsule), m_on ? p.button : p.chipBorder);
    // The knob is 12 wide with 1.5 to spare at the near end: x is 1.5 when off and 26 - 1.5 - 12 =
    // 12.5 when on.
    const qreal x = m_on ? capsule.right() - 1.5 - 12 : 1.5;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, (15 - 12) / 2.0, 12, 12));
}

void Toggle::mousePressEvent(QMouseEvent* event)
{
    if (snapshotMode() || event->button() != Qt::LeftButton) {
        // An ignored press goes on to the parent widget.
        event->ignore();
        return;
    }
    m_down = true;
}

// Fires only if the press began here and the release is still inside, so dragging off cancels. The
// signal carries the wanted value; m_on itself stays as it was.
void Toggle::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_down && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_down = false;
    if (click)
        emit flipped(!m_on);
}

// --- PlainButton

PlainButton::PlainButton(QWidget* parent)
    : PlainButton(Face{}, parent)
{
}

PlainButton::PlainButton(Face face, QWidget* parent)
    : QWidget(parent)
    , m_face(std::move(face))
{
    setFocusPolicy(Qt::NoFocus);
    // With a fixed policy the layout takes sizeHint as it is, which is why each change of face
    // calls updateGeometry.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PlainButton::setFace(Face face)
{
    m_face = std::move(face);
    updateGeometry();
    update();
}

void PlainButton::setText(const QString& text)
{
    if (text == m_face.text)
        return;
    m_face.text = text;
    updateGeometry();
    update();
}

namespace {
// Adds up the parts that are present, with a gap only between two of them. A symbol 14 wide, text
// 50 wide, spacing 5 and padding 12 on both sides make 93. The extra 1 makes up for toSize, which
// may round a fraction down.
QSize naturalSize(const PlainButton::Face& m_face)
{
    qreal w = 0;
    qreal h = 0;
    int items = 0;
    auto addSymbol = [&](const QString& name, qreal size) {
        if (name.isEmpty())
            return;
        const QSizeF s = Symbols::size(name, size);
        w += s.width();
        h = std::max(h, s.height());
        ++items;
    };
    addSymbol(m_face.symbol, m_face.symbolSize);
    if (!m_face.text.isEmpty()) {
        const QFontMetricsF metrics(m_face.font);
        w += metrics.horizontalAdvance(m_face.text);
        h = std::max(h, metrics.height());
        ++items;
    }
    addSymbol(m_face.trailingSymbol, m_face.trailingSize);
    w += std::max(0, items - 1) * m_face.spacing;
    const QMarginsF& pad = m_face.padding;
    return QSizeF(w + pad.left() + pad.right(), h + pad.top() + pad.bottom()).toSize() + QSize(1, 0);
}
} // namespace

QSize PlainButton::sizeHint() const
{
    // A fixed size wins over the content. A size without a positive width and height counts as
    // unset.
    return m_face.fixed.isEmpty() ? naturalSize(m_face) : m_face.fixed.toSize();
}

// The outline used both for the fill and for hit testing, so a click in a cut-off corner misses
// the button. capsule takes precedence over radius.
QPainterPath PlainButton::shape() const
{
    const QRectF r = rect();
    if (m_face.capsule)
        return continuousCapsule(r);
    if (m_face.radius > 0)
        return continuousRect(r, m_face.radius);
    QPainterPath path;
    path.addRect(r);
    return path;
}

void PlainButton::paintEvent(QPaintEvent*)
{
    const Palette& p = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Disabled buttons fade to 0.3 of their own opacity. A face with opacity 0 paints nothing but
    // keeps its size.
    painter.setOpacity(m_face.opacity * (isEnabled() ? 1 : 0.3));
    const QRectF r = rect();
    const CornerRadii radii = CornerRadii::all(m_face.capsule ? r.height() / 2 : m_face.radius);
    if (m_face.fill)
        painter.fillPath(shape(), m_face.fill(p));
    if (m_face.border)
        strokeInside(painter, r, radii, m_face.border(p));

    const QColor colour = m_face.colour(p);
    // Applies to the leading symbol alone; the trailing one is painted in the text's colour.
    const QColor symbolColour = m_face.symbolColour ? m_face.symbolColour(p) : colour;
    const QRectF inner = r.marginsRemoved(m_face.padding);
    // Laid out from the natural width, then centred in whatever box the layout gave.
    const QSize natural = naturalSize(m_face);
    // The natural width includes the padding, so the difference is spare room, and half of it goes
    // to the left. In a box of 100 with a natural width of 80 and padding of 12, x starts at 22.
    // In a box that is too narrow it stays at the padding.
    qreal x = inner.left() + std::max<qreal>(0, (r.width() - natural.width()) / 2.0);
    if (!m_face.symbol.isEmpty()) {
        const QSizeF s = Symbols::size(m_face.symbol, m_face.symbolSize);
        Symbols::paint(painter, m_face.symbol, QRectF(QPointF(x, inner.center().y() - s.height() / 2), s),
            m_face.symbolSize, symbolColour, m_face.symbolWeight);
        x += s.width() + m_face.spacing;
    }
    if (!m_face.text.isEmpty()) {
        painter.setFont(m_face.font);
        painter.setPen(colour);
        const qreal w = QFontMetricsF(m_face.font).horizontalAdvance(m_face.text);
        // The 1 extra keeps a fractional width from clipping the last letter.
        painter.drawText(QRectF(x, inner.top(), w + 1, inner.height()), Qt::AlignLeft | Qt::AlignVCenter, m_face.text);
        x += w + m_face.spacing;
    }
    if (!m_face.trailingSymbol.isEmpty()) {
        const QSizeF s = Symbols::size(m_face.trailingSymbol, m_face.trailingSize);
        Symbols::paint(painter, m_face.trailingSymbol, QRectF(QPointF(x, inner.center().y() - s.height() / 2), s),
            m_face.trailingSize, colour, QFont::Bold);
    }
}

void PlainButton::mousePressEvent(QMouseEvent* event)
{
    if (!clickable() || event->button() != Qt::LeftButton || !shape().contains(event->position())) {
        event->ignore();
        return;
    }
    m_down = true;
}

// Whether the button is clickable is asked again here, since that may have changed since the
// press. m_down is cleared before the signal because the button may be gone after it.
void PlainButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_down && event->button() == Qt::LeftButton && shape().contains(event->position());
    m_down = false;
    // The owner may rebuild the view and delete this button: nothing is touched after the signal.
    if (click && clickable())
        emit clicked();
}

// An empty tint gives the muted default. The fixed 24 by 24 box keeps icons of different widths
// evenly spaced.
PlainButton::Face iconFace(const QString& symbol, Ink tint)
{
    PlainButton::Face face;
    face.symbol = symbol;
    face.symbolSize = 14;
    face.symbolWeight = QFont::DemiBold;
    face.colour = tint ? tint : ink(&Palette::mist);
    face.fixed = QSizeF(24, 24);
    return face;
}

PlainButton::Face pillFace(const QString& title)
{
    PlainButton::Face face;
    face.text = title;
    face.font = hanken(12, QFont::DemiBold);
    face.colour = fixedInk(Qt::white);
    face.fill = ink(&Palette::button);
    face.radius = 8;
    face.padding = QMarginsF(12, 5, 12, 5);
    return face;
}

// --- AppearancePicker

const QList<AppearancePicker::Option>& AppearancePicker::options()
{
    // Each key serves as the tail of the object name, as the value sent by picked and as what
    // setSelected compares. The order here is the order of the segments.
    static const QList<Option> table{
        {QStringLiteral("system"), QStringLiteral("Match system"), QStringLiteral("circle.lefthalf.filled")},
        {QStringLiteral("light"), QStringLiteral("Light"), QStringLiteral("sun.max")},
        {QStringLiteral("dark"), QStringLiteral("Dark"), QStringLiteral("moon")},
    };
    return table;
}

AppearancePicker::AppearancePicker(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    for (const Option& option : options()) {
        auto* segment = new PlainButton(this);
        segment->setObjectName(QStringLiteral("appearance-") + option.key);
        // The key is copied into the handler. The highlight doesn't move here: that waits for the
        // owner's setSelected.
        connect(segment, &PlainButton::clicked, this, [this, key = option.key] { emit picked(key); });
        layout->addWidget(segment);
        m_segments.append(segment);
    }
    // Gives every segment its symbol and label from the start, with none highlighted.
    setSelected({});
}

// m_segments runs parallel to options(), so the index found in one holds for the other. An unknown
// key gives null, which the caller has to expect.
PlainButton* AppearancePicker::segment(const QString& key) const
{
    for (int i = 0; i < options().size(); ++i) {
        if (options().at(i).key == key)
            return m_segments.at(i);
    }
    return nullptr;
}

// Rebuilds all the faces, so the former choice loses its highlight in the same pass. The heavier
// font can make the selected segment wider; setFace passes the new size to the layout.
void AppearancePicker::setSelected(const QString& key)
{
    for (int i = 0; i < options().size(); ++i) {
        const Option& option = options().at(i);
        const bool selected = option.key == key;
        PlainButton::Face face;
        face.symbol = option.symbol;
        face.symbolSize = 12;
        face.symbolWeight = selected ? QFont::DemiBold : QFont::Normal;
        face.text = option.label;
        face.font = hanken(12, selected ? QFont::DemiBold : QFont::Normal);
        face.colour = selected ? fixedInk(Qt::white) : ink(&Palette::mist);
        if (selected)
            face.fill = ink(&Palette::button);
        face.radius = 8;
        face.padding = QMarginsF(12, 6, 12, 6);
        face.spacing = 5;
        m_segments.at(i)->setFace(face);
    }
}

void AppearancePicker::paintEvent(QPaintEvent*)
{
    const Palette& p = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(continuousRect(rect(), 10), p.chip);
    strokeInside(painter, rect(), CornerRadii::all(10), p.chipBorder);
}

// --- Card

Card::Card(qreal radius, Ink fill, Ink border, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_fill(std::move(fill))
    , m_border(std::move(border))
{
}

void Card::setBorder(Ink border)
{
    m_border = std::move(border);
    update();
}

void Card::paintEvent(QPaintEvent*)
{
    const Palette& p = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill is called without a check, so a card must be given one; the border may be left
    // empty.
    painter.fillPath(continuousRect(rect(), m_radius), m_fill(p));
    if (m_border)
        strokeInside(painter, rect(), CornerRadii::all(m_radius), m_border(p));
}

// --- TextLine

TextLine::TextLine(QFont font, Ink colour, QWidget* parent)
    : QWidget(parent)
    , m_font(std::move(font))
    , m_colour(std::move(colour))
{
    // Ignored lets the layout set the width whatever the text's length, so a long text is cut
    // instead of widening its row.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void TextLine::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

// The height comes from the font alone, so an empty line takes as much room as a full one.
QSize TextLine::sizeHint() const
{
    const QFontMetrics metrics(m_font);
    return {metrics.horizontalAdvance(m_text) + 1, metrics.height()};
}

QSize TextLine::minimumSizeHint() const
{
    return {0, QFontMetrics(m_font).height()};
}

void TextLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(m_colour(paletteOf(this)));
    // Shortened for the present width at each paint; m_text keeps the whole.
    const QString shown = QFontMetrics(m_font).elidedText(m_text, Qt::ElideRight, width());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

// --- Field

Field::Field(bool takesReturn, QWidget* parent)
    : QLineEdit(parent)
    , m_takesReturn(takesReturn)
{
    setFrame(false);
    // Focus comes by a click and not by the Tab key.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette pal = palette();
    // With a transparent base, whatever the parent painted shows behind the text.
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
    setAutoFillBackground(false);
}

// QLineEdit leaves Return ignored after handling it, and it would travel on to the parent. The
// accept must therefore come after the base call, which would undo it.
void Field::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    if (m_takesReturn && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        event->accept();
}

void Field::setElidedWhenIdle(bool on)
{
    m_elides = on;
    update();
}

QRect Field::lineRect() const
{
    // As QLineEdit lays it: the contents less the text margins, 2 in at either side, centred.
    const QRect r = contentsRect().marginsRemoved(textMargins());
    const QFontMetrics metrics = fontMetrics();
    const int height = std::max(metrics.boundingRect(text()).height(), metrics.height());
    return {r.x() + 2, r.y() + (r.height() - height + 1) / 2, r.width() - 4, height};
}

bool Field::overflows() const
{
    // QLineEdit starts to scroll at this width.
    return m_elides && echoMode() == QLineEdit::Normal && !text().isEmpty()
        && qRound(QFontMetricsF(font()).horizontalAdvance(text())) + 1 > lineRect().width();
}

// The text as painted: whole while focused or when it fits, otherwise cut at the end. text() is
// the whole in either case.
QString Field::shownText() const
{
    if (hasFocus() || !overflows())
        return text();
    return QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, lineRect().width());
}

void Field::paintEvent(QPaintEvent* event)
{
    // The base class paints whenever nothing is cut, which includes the caret and selection of a
    // focused field.
    if (hasFocus() || !overflows()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setClipRect(contentsRect().marginsRemoved(textMargins()));
    painter.setFont(font());
    painter.setPen(palette().text().color());
    const QRect line = lineRect();
    // drawText with a point expects the baseline, hence the ascent added to the top of the line.
    painter.drawText(QPointF(line.x(), line.y() + fontMetrics().ascent()), shownText());
}

void Field::focusInEvent(QFocusEvent* event)
{
    const bool elided = overflows();
    QLineEdit::focusInEvent(event);
    // Focus that returns from a popup, such as the context menu, leaves the caret and the scroll
    // where they were.
    if (elided && event->reason() != Qt::PopupFocusReason) {
        // QLineEdit scrolls only as it paints: bring its line back to the start, where the elided text
        // was drawn, before the click that brought the focus lands on a letter.
        setCursorPosition(0);
        repaint();
    }
    emit focusChanged(true);
}

void Field::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit focusChanged(false);
}

// --- DateField

DateField::DateField(QWidget* parent)
    : QDateEdit(parent)
{
    setCalendarPopup(false);
    // Month names come out in English whatever the system's language.
    setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    setDisplayFormat(QStringLiteral("d MMM yyyy"));
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    setFont(hanken(13));
    // Clicks land on the inner line edit and not on this widget, so they have to be caught with a
    // filter.
    lineEdit()->installEventFilter(this);
}

bool DateField::eventFilter(QObject* watched, QEvent* event)
{
    // A click leaves the caret inside a section, where a typed digit would make the day 123 and be
    // refused; the clicked section is selected instead, so what is typed replaces it. Selected once the
    // release is done with, so the click puts nothing in the primary selection.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // A click starts afresh: a half-typed month is dropped, and the next separator
                // counts again. A selection the user made by dragging is left alone.
                m_advanced = false;
                m_monthDigits.clear();
                if (hasFocus() && !lineEdit()->hasSelectedText() && currentSection() != QDateTimeEdit::NoSection)
                    setSelectedSection(currentSection());
            },
            Qt::QueuedConnection);
    }
    return QDateEdit::eventFilter(watched, event);
}

// Sorts keys into separators, month digits and the rest, which QDateEdit handles. m_advanced says
// that the previous key already moved to the next section. If typing the day has moved on to the
// month, a slash typed next is swallowed rather than skipping to the year. The flag lasts for one
// key.
void DateField::keyPressEvent(QKeyEvent* event)
{
    const bool advanced = std::exchange(m_advanced, false);
    const Section section = currentSection();
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Stays null for shortcuts and for keys without a single character. A null character is
    // neither a digit nor printable, so such keys reach the base class.
    const QChar c = text.size() == 1 && plain ? text.at(0) : QChar();
    // Leaving the month or pressing something other than a digit drops a first digit still waiting
    // for its second.
    if (!c.isDigit() || section != MonthSection)
        m_monthDigits.clear();
    if (c.isPrint() && !c.isLetterOrNumber()) {
        // Any separator moves on to the next section, once.
        if (!advanced && section == DaySection)
            setSelectedSection(MonthSection);
        else if (!advanced && section == MonthSection)
            setSelectedSection(YearSection);
        // Separators are accepted even where they do nothing, as in the year, so they don't reach
        // the base class or the parent.
        event->accept();
        return;
    }
    if (c.isDigit() && section == MonthSection) {
        typeMonthDigit(c.digitValue());
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
    if (c.isLetterOrNumber() && currentSection() != section)
        m_advanced = true;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

// The format shows months by name, so digits are collected here. 3 sets March and moves on at
// once. 1 sets January but waits, and a 2 after it makes December. 0 sets nothing and waits, so 05
// gives May. After 13 the date stays in January, the digits are dropped and the month stays
// selected.
void DateField::typeMonthDigit(int digit)
{
    m_monthDigits += QString::number(digit);
    const int month = m_monthDigits.toInt();
    if (month >= 1 && month <= 12) {
        const QDate day = date();
        // The day is held to the length of the new month: 31 January becomes 28 February, or 29 in
        // a leap year. Without that the date would be invalid and setDate would not take it.
        setDate(QDate(day.year(), month, std::min(day.day(), QDate(day.year(), month, 1).daysInMonth())));
    }
    // One digit from 2 on, or two digits, make a whole month.
    if (m_monthDigits.size() == 2 || month >= 2) {
        m_monthDigits.clear();
        if (month >= 1 && month <= 12) {
            setSelectedSection(YearSection);
            m_advanced = true;
            return;
        }
    }
    // Setting the date rewrites the text, so the month is selected again for the next digit.
    setSelectedSection(MonthSection);
}

// --- ElidedLabel

ElidedLabel::ElidedLabel(const QFont& font, Qt::TextElideMode mode, QWidget* parent)
    : QLabel(parent)
    , m_mode(mode)
{
    setTextFormat(Qt::PlainText);
    setFont(font);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// text() holds both parts joined, so QLabel's size hints count the whole; the split matters only
// once the text has to be cut.
void ElidedLabel::setParts(const QString& elidable, const QString& kept)
{
    m_elidable = elidable;
    m_kept = kept;
    setText(elidable + kept);
}

QString ElidedLabel::shownText() const
{
    const qreal width = contentsRect().width();
    if (QFontMetricsF(font()).horizontalAdvance(text()) <= width)
        return text();
    // Set through QLabel::setText: the whole text may be cut.
    if (m_elidable + m_kept != text())
        return elideBeside(font(), text(), {}, width, m_mode);
    // In a width of 100 with a kept part of 30, the first part is cut to 70 and the kept part
    // follows it whole.
    return elideBeside(font(), m_elidable, m_kept, width, m_mode) + m_kept;
}

QSize ElidedLabel::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout make the label narrower than its text.
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = shownText();
    // Uncut text is left to QLabel. Cut text is drawn through the style with the label's own
    // alignment, palette and enabled state, so the two look alike.
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const int flags = QStyle::visualAlignment(layoutDirection(), alignment())
        | (shown.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), shown, foregroundRole());
}

// Cuts elidable to what is left of width beside around, which is measured but not returned; the
// caller adds it. If around alone is too wide, the room is held at 0 rather than going negative.
QString elideBeside(
    const QFont& font, const QString& elidable, const QString& around, qreal width, Qt::TextElideMode mode)
{
    const QFontMetricsF metrics(font);
    return metrics.elidedText(elidable, mode, std::max<qreal>(0, width - metrics.horizontalAdvance(around)));
}

QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Set before the text, so a name containing markup shows as typed.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setText(text);
    return label;
}

void setLabelColour(QLabel* label, const QColor& colour)
{
    QPalette pal = label->palette();
    // Skips setting a palette that would change nothing. The second test matters because an equal
    // colour may merely be inherited, and would then follow the parent's next change.
    if (pal.color(QPalette::WindowText) == colour && pal.isBrushSet(QPalette::Active, QPalette::WindowText))
        return;
    // Set for all three groups, so the label keeps its colour in an inactive window or when
    // disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, colour);
    label->setPalette(pal);
}
