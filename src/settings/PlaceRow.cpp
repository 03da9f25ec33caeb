/*
 * Builds a row's widgets once in the constructor, then fills them from the store each time refresh
 * is called. Until the first refresh the star, house and week buttons have no symbol and the texts
 * are empty. Clicks and typing go out with the index held at that moment, since the handlers read
 * m_index when they run, so setIndex redirects them without reconnecting. refresh also stores the
 * home and favourite flags, which paintEvent uses for the border, so a changed place shows only
 * after a refresh.
 */
#include "settings/PlaceRow.h"

#include "look/ContinuousRect.h"
#include "look/Hanken.h"
#include "look/Veskaran.h"
#include "model/Store.h"
#include "places/OutsideText.h"
#include "places/SnapshotMode.h"
#include "settings/SettingsTexts.h"
#include "settings/controls/ElidedLabel.h"
#include "settings/controls/Field.h"
#include "settings/controls/Ink.h"
#include "settings/controls/PlainButton.h"
#include "settings/controls/PlainLabel.h"
#include "settings/controls/TextLine.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

PlaceRow::PlaceRow(Store& store, int index, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_index(index)
{
    // The fixed height matters to the stack holding the row, which adds up row heights to find
    // resting places.
    setFixedSize(560, 52);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(10);

    auto* marks = new QHBoxLayout;
    marks->setSpacing(2);
    m_star = new PlainButton(this);
    m_star->setObjectName(QStringLiteral("star"));
    m_house = new PlainButton(this);
    m_house->setObjectName(QStringLiteral("house"));
    marks->addWidget(m_star);
    marks->addWidget(m_house);
    layout->addLayout(marks);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->setAlignment(Qt::AlignVCenter);
    // Exactly one of m_name and m_nameStill is created; the other stays null, and refresh tells
    // the two modes apart by that.
    if (snapshotMode()) {
        m_nameStill = new ElidedLabel(hanken(15, QFont::DemiBold), Qt::ElideRight, this);
        texts->addWidget(m_nameStill);
    } else {
        m_name = new Field(false, this);
        m_name->setObjectName(QStringLiteral("name"));
        m_name->setPlaceholderText(QStringLiteral("Name"));
        m_name->setFont(hanken(15, QFont::DemiBold));
        m_name->setTextMargins(0, 0, 0, 0);
        // The field sets its text 2 in from its contents. With the left edge at -2 the text starts
        // at 0, level with the detail line below.
        m_name->setContentsMargins(-2, 0, 0, 0);
        m_name->setElidedWhenIdle(true);
        texts->addWidget(m_name);
        // textEdited comes from the user's typing and not from setText, so refilling the field in
        // refresh sends no nameEdited back.
        connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { emit nameEdited(m_index, text); });
        connect(m_name, &Field::focusChanged, this, [this](bool in) {
            if (!in)
                emit nameLeft();
        });
    }
    m_detail = new TextLine(hanken(12), ink(&Palette::mist), this);
    m_detail->setObjectName(QStringLiteral("detail"));
    texts->addWidget(m_detail);
    layout->addLayout(texts, 1);
    // The spacer of at least 4 between two gaps of 10: a spacing item takes no gaps of its own.
    layout->addSpacing(10 + 4);

    auto* controlsBox = new QWidget(this);
    controlsBox->setObjectName(QStringLiteral("controls"));
    // Both sets of controls fit this width. A home row needs 24 + 4 + 84 = 112 for the week button
    // and the label; other rows need four buttons of 24 and three gaps of 4, 108, and the stretch
    // takes the rest.
    controlsBox->setFixedWidth(112);
    auto* controls = new QHBoxLayout(controlsBox);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(4);
    controls->addStretch(1);
    m_week = new PlainButton(controlsBox);
    m_week->setObjectName(QStringLiteral("week"));
    m_week->setToolTip(QStringLiteral("Working hours, days and holidays"));
    controls->addWidget(m_week);
    m_alwaysFirst = plainLabel(QStringLiteral("always first"), hanken(11), controlsBox);
    m_alwaysFirst->setFixedWidth(84);
    m_alwaysFirst->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    controls->addWidget(m_alwaysFirst);
    m_up = new PlainButton(iconFace(QStringLiteral("chevron.up")), controlsBox);
    m_up->setObjectName(QStringLiteral("up"));
    m_up->setToolTip(QStringLiteral("Move up"));
    m_down = new PlainButton(iconFace(QStringLiteral("chevron.down")), controlsBox);
    m_down->setObjectName(QStringLiteral("down"));
    m_down->setToolTip(QStringLiteral("Move down"));
    m_remove = new PlainButton(iconFace(QStringLiteral("minus.circle.fill"), fixedInk(Veskaran::red)), controlsBox);
    m_remove->setObjectName(QStringLiteral("remove"));
    m_remove->setToolTip(QStringLiteral("Remove"));
    controls->addWidget(m_up);
    controls->addWidget(m_down);
    controls->addWidget(m_remove);
    layout->addWidget(controlsBox);

    connect(m_star, &PlainButton::clicked, this, [this] { m_store.toggleFavourite(m_index); });
    connect(m_house, &PlainButton::clicked, this, [this] { emit homeClicked(m_index); });
    connect(m_week, &PlainButton::clicked, this, [this] { emit weekClicked(m_index); });
    connect(m_up, &PlainButton::clicked, this, [this] { emit moveClicked(m_index, -1); });
    connect(m_down, &PlainButton::clicked, this, [this] { emit moveClicked(m_index, +1); });
    connect(m_remove, &PlainButton::clicked, this, [this] { emit removeClicked(m_index); });
}

// Safe to call again and again: everything shown is derived afresh from the store, and nothing is
// written to it.
void PlaceRow::refresh(bool editingThis, const Palette& palette)
{
    const Config& config = m_store.config();
    const int count = int(config.places.size());
    // After a removal a row can still hold an index past the end; it then keeps its last look.
    if (m_index >= count)
        return;
    const Place& place = config.places.at(m_index);
    const QList<Row> rows = m_store.places();
    // The list of rows is checked separately from the places, and a default Row stands in if it is
    // shorter.
    const Row row = m_index < rows.size() ? rows.at(m_index) : Row();
    m_home = m_store.isHome(m_index);
    m_favourite = m_store.isFavourite(m_index);

    PlainButton::Face starFace;
    starFace.symbol = m_favourite ? QStringLiteral("star.fill") : QStringLiteral("star");
    starFace.symbolSize = 14;
    starFace.colour = ink(m_favourite ? &Palette::fair : &Palette::mist);
    starFace.fixed = QSizeF(26, 26);
    m_star->setFace(starFace);
    // The home place's star can't be clicked, so being a favourite can't be taken from it here.
    m_star->setClickable(!m_home);
    m_star->setToolTip(SettingsTexts::starTooltip(m_home, m_favourite));

    PlainButton::Face houseFace;
    houseFace.symbol = m_home ? QStringLiteral("house.fill") : QStringLiteral("house");
    houseFace.symbolSize = 13;
    houseFace.colour = ink(m_home ? &Palette::homeTime : &Palette::mist);
    houseFace.fixed = QSizeF(26, 26);
    // A place that is no favourite has an invisible house rather than a hidden one: the button
    // keeps its 26 points in the layout, so names line up from row to row. It must also be
    // unclickable, which the condition on m_favourite below sees to.
    houseFace.opacity = m_favourite ? 1 : 0;
    m_house->setFace(houseFace);
    m_house->setClickable(m_favourite && !m_home);
    m_house->setToolTip(SettingsTexts::houseTooltip(m_home));

    if (m_name) {
        // Text in a focused field is left alone, since setText would move the caret while the user
        // types. Equal text is skipped as well.
        if (!m_name->hasFocus() && m_name->text() != place.label)
            m_name->setText(place.label);
    } else {
        m_nameStill->setText(embedded(place.label));
    }

    const QDateTime now = m_store.now();
    m_detail->setText(SettingsTexts::placeDetail(
        place.zone, m_store.away(), row.abbr(now), m_store.time(now, row), row.hoursText(), row.daysText()));

    // An empty Ink makes iconFace fall back to its default tint.
    m_week->setFace(iconFace(QStringLiteral("calendar.badge.clock"), editingThis ? ink(&Palette::fair) : Ink{}));
    m_alwaysFirst->setVisible(m_home);
    m_up->setVisible(!m_home);
    m_down->setVisible(!m_home);
    m_remove->setVisible(!m_home);
    // Index 1 can't move up into index 0, and the last row can't move down. With four places,
    // index 2 can go both ways and index 3 only up.
    m_up->setEnabled(m_index >= 2);
    m_down->setEnabled(m_index < count - 1);

    setLabelColour(m_alwaysFirst, palette.mist);
    if (m_nameStill)
        setLabelColour(m_nameStill, palette.text);
    // The border depends on the flags set above, which no child widget repaints for.
    update();
}

void PlaceRow::paintEvent(QPaintEvent*)
{
    const Palette& p = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(continuousRect(rect(), 12), p.chip);
    // Home is tested first, so a home place that is also a favourite gets the home colour.
    const QColor border = m_home ? withOpacity(p.homeTime, 0.55)
        : m_favourite            ? withOpacity(p.fair, 0.5)
                                 : p.chipBorder;
    strokeInside(painter, rect(), CornerRadii::all(12), border);
}
