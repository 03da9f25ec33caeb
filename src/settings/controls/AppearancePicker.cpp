/*
 * Builds a row of buttons from one fixed table and paints the chip behind them. A press only emits
 * picked with that option's key; the highlight stays where it was until the owner calls
 * setSelected, which gives each segment a fresh face. The segments are appended in table order, so
 * an index into options() is also an index into m_segments, and both segment() and setSelected()
 * rely on that.
 */
#include "settings/controls/AppearancePicker.h"

#include "look/ContinuousRect.h"
#include "look/Hanken.h"
#include "settings/controls/Ink.h"
#include "settings/controls/PlainButton.h"

#include <QHBoxLayout>
#include <QPainter>

const QList<AppearancePicker::Option>& AppearancePicker::options()
{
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
        connect(segment, &PlainButton::clicked, this, [this, key = option.key] { emit picked(key); });
        layout->addWidget(segment);
        m_segments.append(segment);
    }
    // A null key matches no option, so the row starts with nothing highlighted. The call is still
    // needed: the segments were made with empty faces and get their symbols and labels here.
    setSelected({});
}

PlainButton* AppearancePicker::segment(const QString& key) const
{
    for (int i = 0; i < options().size(); ++i) {
        if (options().at(i).key == key)
            return m_segments.at(i);
    }
    // An unknown key gives null, so callers must check the result.
    return nullptr;
}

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
        // Left unset for the others, so the chip shows through them.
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
