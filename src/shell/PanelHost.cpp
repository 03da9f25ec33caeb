/*
 * Keeps one child view current and stands a still picture in for it while it moves. Changes of the
 * notch state lead to rebuild(), which picks or makes the view and fits it to the host. present()
 * moves m_shown towards 0 or 1, and paintEvent() draws the picture at that stage. m_transition
 * joins the two halves: while it is set the live view stays hidden, even one that rebuild() has
 * just made.
 */
#include "shell/PanelHost.h"

#include "look/Motion.h"
#include "look/NotchUI.h"
#include "look/Picture.h"
#include "model/Store.h"
#include "ribbon/RibbonPanel.h"

#include <QPainter>
#include <QVariantAnimation>
#include <utility>

PanelHost::PanelHost(Store& store, NotchUI& ui, std::function<void()> onCopyInvite, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_ui(ui)
    , m_onCopyInvite(std::move(onCopyInvite))
    , m_animation(new QVariantAnimation(this))
{
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setShown(v.toReal()); });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        // Only a finished opening brings the live view back. A closing ends at 0 and leaves the
        // transition set, so the view stays hidden.
        if (m_animation->endValue().toReal() >= 1)
            endTransition();
    });
    connect(&ui, &NotchUI::welcomeShownChanged, this, &PanelHost::rebuild);
    connect(&ui, &NotchUI::settingsShownChanged, this, &PanelHost::rebuild);
    m_choice = choose(ui.welcomeShown(), ui.settingsShown());
}

void PanelHost::realise()
{
    if (std::exchange(m_realised, true))
        return;
    rebuild();
}

void PanelHost::setSettingsFactory(Factory factory)
{
    m_settingsFactory = std::move(factory);
    if (m_choice == Choice::settings) {
        // With m_current cleared, rebuild() cannot return early and keep the empty widget made
        // before the factory came.
        m_current = nullptr;
        rebuild();
    }
}

void PanelHost::setWelcomeFactory(WelcomeFactory factory)
{
    m_welcomeFactory = std::move(factory);
    if (m_choice == Choice::welcome) {
        m_current = nullptr;
        rebuild();
    }
}

PanelHost::Choice PanelHost::choose(bool welcomeShown, bool settingsShown)
{
    if (welcomeShown)
        return Choice::welcome;
    return settingsShown ? Choice::settings : Choice::ribbon;
}

void PanelHost::welcomeDone(bool settings)
{
    m_store.markWelcomed();
    m_ui.setWelcomeShown(false);
    m_ui.setSettingsShown(settings);
}

void PanelHost::rebuild()
{
    const Choice choice = choose(m_ui.welcomeShown(), m_ui.settingsShown());
    if (!m_realised) {
        m_choice = choice;
        return;
    }
    // m_other turns null by itself if its view is destroyed, so a lost welcome card or settings
    // view is made again even when the choice is unchanged.
    if (choice == m_choice && m_current && (choice == Choice::ribbon || m_other))
        return;
    m_choice = choice;
    // The view going may be the one whose button asked for this, still inside its handler.
    if (m_other) {
        m_other->hide();
        m_other->deleteLater();
    }
    // The ribbon is made once and only hidden while another view shows; the other views are thrown
    // away and made anew.
    if (choice == Choice::ribbon && !m_ribbon) {
        m_ribbon = new RibbonPanel(m_store, m_ui, false, true, m_onCopyInvite, this);
        m_ribbon->hide();
    }
    QWidget* next = m_ribbon;
    if (choice == Choice::welcome) {
        next = m_welcomeFactory ? m_welcomeFactory(this, [this](bool settings) { welcomeDone(settings); }) : nullptr;
    } else if (choice == Choice::settings) {
        next = m_settingsFactory ? m_settingsFactory(this) : nullptr;
    }
    if (!next) {
        next = new QWidget(this);
        next->setFixedSize(0, 0);
    }
    if (next != m_ribbon) {
        next->setParent(this);
        m_other = next;
        if (m_ribbon)
            m_ribbon->hide();
    }
    m_current = next;
    m_current->setGeometry(rect());
    m_current->setVisible(!m_transition);
    updateGeometry();
}

PanelHost::Presentation PanelHost::presentation(qreal shown)
{
    const qreal hidden = 1 - shown;
    // At 0.5 this gives scales of 0.97 and 0.9, half opacity and an offset of -4. Only the opacity
    // is clamped, so a curve that overshoots to 1.1 stretches the height to 1.02 and moves the
    // picture down by 0.8.
    return {1 - 0.06 * hidden, 1 - 0.2 * hidden, std::clamp(shown, 0.0, 1.0), -8 * hidden};
}

void PanelHost::present(bool shown, bool animated)
{
    m_animation->stop();
    const qreal target = shown ? 1 : 0;
    if (!animated) {
        setShown(target);
        if (shown)
            endTransition();
        else
            beginTransition(false);
        return;
    }
    // The content may have changed while hidden: an opening takes its picture afresh.
    if (shown && m_transition)
        endTransition();
    // A closing that cuts an opening short finds the transition still set and keeps the picture
    // already taken. Starting from m_shown lets it turn back from where it stands, without a jump.
    beginTransition(true);
    m_animation->setStartValue(m_shown);
    m_animation->setEndValue(target);
    if (shown) {
        m_animation->setEasingCurve(PanelOpening::curve());
        m_animation->setDuration(PanelOpening::duration());
    } else {
        m_animation->setEasingCurve(QEasingCurve::InCubic);
        m_animation->setDuration(panelClosing);
    }
    m_animation->start();
}

void PanelHost::setShown(qreal shown)
{
    m_shown = shown;
    if (m_transition)
        update();
}

void PanelHost::beginTransition(bool picture)
{
    if (m_transition)
        return;
    m_transition = true;
    // Before the content is realised there is no view to picture or hide, but the flag is set all
    // the same and rebuild() heeds it later.
    if (m_current) {
        if (picture)
            paintPicture(*m_current, m_picture);
        else
            m_picture = QImage();
        m_current->hide();
    }
    update();
}

void PanelHost::endTransition()
{
    if (!m_transition)
        return;
    m_transition = false;
    if (m_current) {
        m_current->setGeometry(rect());
        m_current->show();
    }
    update();
}

QSize PanelHost::sizeHint() const
{
    // Asking the size is wanting the content; the host itself is never const.
    const_cast<PanelHost*>(this)->realise();
    if (!m_current)
        return {0, 0};
    // An invalid hint is -1 by -1, which the last step lifts to 0 by 0. The minimum size counts
    // too, since a view given a fixed size need not report it in its hint.
    return m_current->sizeHint()
        .expandedTo(m_current->minimumSizeHint())
        .expandedTo(m_current->minimumSize())
        .expandedTo({0, 0});
}

void PanelHost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_current)
        m_current->setGeometry(rect());
}

void PanelHost::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A closed panel keeps no picture of itself; the next opening takes a fresh one.
    if (!m_transition || m_animation->state() != QAbstractAnimation::Running)
        m_picture = QImage();
}

void PanelHost::paintEvent(QPaintEvent*)
{
    if (!m_transition || m_picture.isNull())
        return;
    const Presentation at = presentation(m_shown);
    if (at.opacity <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(at.opacity);
    // Scaling is about the middle of the top edge: at 0.5 a picture 400 wide runs from 6 to 394,
    // drawn in equally on both sides.
    const qreal centre = width() / 2.0;
    painter.translate(centre, at.offsetY);
    painter.scale(at.scaleX, at.scaleY);
    painter.translate(-centre, 0);
    painter.drawImage(QPointF(0, 0), m_picture);
}
