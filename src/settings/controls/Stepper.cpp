/*
 * Lays out a minus button, a value label and a plus button on a painted chip. The control holds no
 * number: a press emits a signed step, and the display changes only when the owner works out the
 * new value and passes it to setValue. Limits are therefore the owner's to apply.
 */
#include "settings/controls/Stepper.h"

#include "look/ContinuousRect.h"
#include "look/Hanken.h"
#include "look/Palette.h"
#include "settings/SettingsTexts.h"
#include "settings/controls/Ink.h"
#include "settings/controls/PlainButton.h"
#include "settings/controls/PlainLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

Stepper::Stepper(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    m_minus = new PlainButton(iconFace(QStringLiteral("minus")), this);
    m_minus->setObjectName(QStringLiteral("minus"));
    m_value = plainLabel({}, hanken(14, QFont::DemiBold), this);
    // A fixed width keeps the plus button in place while the value's text changes length.
    m_value->setFixedWidth(50);
    m_value->setAlignment(Qt::AlignCenter);
    m_plus = new PlainButton(iconFace(QStringLiteral("plus")), this);
    m_plus->setObjectName(QStringLiteral("plus"));
    row->addWidget(m_minus);
    row->addWidget(m_value);
    row->addWidget(m_plus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A difference, not a new value: at 7.5 hours the owner would arrive at 7.0.
    connect(m_minus, &PlainButton::clicked, this, [this] { emit stepped(-0.5); });
    connect(m_plus, &PlainButton::clicked, this, [this] { emit stepped(+0.5); });
}

void Stepper::setValue(double hours)
{
    m_value->setText(SettingsTexts::stepperText(hours));
}

QString Stepper::text() const
{
    // The formatted text as displayed, empty until setValue is first called.
    return m_value->text();
}

void Stepper::paintEvent(QPaintEvent*)
{
    const Palette& p = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(continuousRect(rect(), 8), p.chip);
    strokeInside(painter, rect(), CornerRadii::all(8), p.chipBorder);
}
