/*
 * Matches places to their former rows and moves row widgets to a new order. arrange sorts the rows
 * into kept, arriving and leaving, then builds one animation group from where each row stands now
 * to where it should be. finish is the common end of every path: it drops the motion, deletes the
 * leaving rows and puts the others at rest. A graphics effect on a row in m_rows means its fade-in
 * has not ended, and a leaving row stays in m_leaving until finish.
 */
#include "settings/RowStack.h"

#include "look/Motion.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QVariantAnimation>
#include <utility>

namespace {

// The dynamic property in which retire keeps each widget's focus policy, so that arrange can give
// it back.
const char* const focusBefore = "focusBeforeLeaving";

QList<QWidget*> withChildren(QWidget* row)
{
    return QList<QWidget*>{row} + row->findChildren<QWidget*>();
}

} // namespace

// Three passes, each old index being used at most once. Removing A from A, B, C leaves B and C,
// found by the second pass: {1, 2}. Renaming B in A, B matches nothing until the last pass pairs
// it by index: {0, 1}. Inserting X between A and B gives {0, -1, 1}, since old index 1 is already
// taken by B when X looks for it.
QList<int> placeOrigins(const QList<Place>& before, const QList<Place>& after)
{
    const auto same = [](const Place& a, const Place& b) { return a.label == b.label && a.zone == b.zone; };
    QList<int> origins(after.size(), -1);
    QList<bool> taken(before.size(), false);
    const qsizetype common = std::min(before.size(), after.size());
    // Staying put first, so twins (a rename can make them) keep their own rows.
    for (qsizetype i = 0; i < common; ++i) {
        if (same(before.at(i), after.at(i))) {
            origins[i] = int(i);
            taken[i] = true;
        }
    }
    for (qsizetype i = 0; i < after.size(); ++i) {
        for (qsizetype j = 0; origins.at(i) < 0 && j < before.size(); ++j) {
            if (!taken.at(j) && same(before.at(j), after.at(i))) {
                origins[i] = int(j);
                taken[j] = true;
            }
        }
    }
    for (qsizetype i = 0; i < common; ++i) {
        if (origins.at(i) < 0 && !taken.at(i)) {
            origins[i] = int(i);
            taken[i] = true;
        }
    }
    return origins;
}

RowStack::RowStack(int spacing, QWidget* parent)
    : QWidget(parent)
    , m_spacing(spacing)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

RowStack::~RowStack()
{
    // Before the rows go, so no step of the motion reaches one half destroyed.
    delete m_motion;
}

QAbstractAnimation* RowStack::motion() const
{
    return m_motion;
}

// Sums the heights and gaps of the rows above. With rows 52 high and a spacing of 8, index 2 rests
// at 120.
QPoint RowStack::restingPlace(int index) const
{
    int y = 0;
    for (int i = 0; i < index && i < m_rows.size(); ++i)
        y += m_rows.at(i)->height() + m_spacing;
    return {0, y};
}

QSize RowStack::sizeHint() const
{
    int width = 0;
    // Measured from the last row's resting place, so no gap follows it.
    int height = m_rows.isEmpty() ? 0 : restingPlace(int(m_rows.size()) - 1).y() + m_rows.last()->height();
    for (const QWidget* row : m_rows)
        width = std::max(width, row->width());
    // A row fading out at the bottom keeps its room until it is gone.
    for (const QWidget* row : m_leaving) {
        width = std::max(width, row->width());
        // QRect::bottom() is the last row of pixels inside, one less than y plus height.
        height = std::max(height, row->geometry().bottom() + 1);
    }
    return {width, height};
}

void RowStack::arrange(const QList<QWidget*>& rows, bool animate)
{
    QList<QWidget*> arriving;
    for (QWidget* row : rows) {
        // Rows taken back from m_leaving are not counted as arriving: they are already visible and
        // keep their position and opacity.
        if (m_leaving.removeOne(row)) {
            // Given back while it faded out: it takes clicks and focus again, and fades back in.
            row->setAttribute(Qt::WA_TransparentForMouseEvents, false);
            for (QWidget* w : withChildren(row)) {
                w->setFocusPolicy(Qt::FocusPolicy(w->property(focusBefore).toInt()));
                w->setProperty(focusBefore, {});
            }
        } else if (!m_rows.contains(row)) {
            arriving.append(row);
        }
    }
    for (QWidget* row : std::as_const(m_rows)) {
        if (!rows.contains(row))
            retire(row);
    }
    m_rows = rows;
    for (int i = 0; i < m_rows.size(); ++i) {
        QWidget* row = m_rows.at(i);
        if (row->parentWidget() != this)
            row->setParent(this);
        if (arriving.contains(row)) {
            // Placed before it is shown, so it doesn't flash at its old position. The show is
            // needed because setParent hides a widget, and a child added to a visible parent
            // starts hidden.
            row->move(restingPlace(i));
            row->show();
        }
    }
    updateGeometry();
    if (!animate) {
        finish();
        return;
    }

    auto* group = new QParallelAnimationGroup(this);
    const auto step = [group](qreal from, qreal to, auto apply) {
        auto* animation = new QVariantAnimation(group);
        animation->setStartValue(from);
        animation->setEndValue(to);
        animation->setDuration(PlacesChanging::duration());
        animation->setEasingCurve(PlacesChanging::curve());
        connect(animation, &QVariantAnimation::valueChanged, group,
            [apply](const QVariant& value) { apply(value.toReal()); });
        group->addAnimation(animation);
    };
    const auto fade = [&step](QWidget* row, qreal to) {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(row->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect;
            // A new effect starts at the opposite end of the fade. A row that already has one goes
            // on from its present opacity, say from 0.4 to 1.
            effect->setOpacity(to > 0 ? 0 : 1);
            row->setGraphicsEffect(effect);
        }
        if (effect->opacity() != to)
            step(effect->opacity(), to, [effect = QPointer(effect)](qreal opacity) {
                if (effect)
                    effect->setOpacity(opacity);
            });
    };
    for (int i = 0; i < m_rows.size(); ++i) {
        QWidget* row = m_rows.at(i);
        const QPoint place = restingPlace(i);
        // A fade-in cut short by this change goes on from where it was.
        if (arriving.contains(row) || row->graphicsEffect())
            fade(row, 1);
        // The step starts from the row's present y, so a row caught in mid-glide turns without a
        // jump. x is set to its resting value at the first step.
        if (row->pos() != place)
            step(row->y(), place.y(), [row = QPointer(row), x = place.x()](qreal y) {
                if (row)
                    row->move(x, qRound(y));
            });
    }
    for (QWidget* row : std::as_const(m_leaving))
        fade(row, 0);

    // Whatever ran before is taken over from where it stands.
    if (m_motion) {
        // Disconnected first, so the old motion can't call finish while the new one is being set
        // up.
        m_motion->disconnect(this);
        delete m_motion;
        m_motion = nullptr;
    }
    // Nothing moves or fades, so there would be no motion to end; finish is called directly to
    // tidy up.
    if (group->animationCount() == 0) {
        delete group;
        finish();
        return;
    }
    // Stored and connected before the start, because finish relies on m_motion and may be called
    // as soon as the group runs.
    m_motion = group;
    connect(group, &QAbstractAnimation::finished, this, &RowStack::finish);
    group->start();
}

void RowStack::settle()
{
    if (m_motion || !m_leaving.isEmpty())
        finish();
}

void RowStack::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    settle();
}

void RowStack::retire(QWidget* row)
{
    // focusWidget() names the child that last had focus within the row, even if focus is now
    // elsewhere, hence the second check.
    if (QWidget* focus = row->focusWidget(); focus && focus->hasFocus())
        focus->clearFocus();
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* w : withChildren(row)) {
        w->setProperty(focusBefore, int(w->focusPolicy()));
        w->setFocusPolicy(Qt::NoFocus);
    }
    // Below the others, which glide over the room it leaves.
    row->lower();
    m_leaving.append(row);
}

void RowStack::finish()
{
    if (m_motion) {
        // stop() can itself emit finished, which would call this method again.
        m_motion->disconnect(this);
        m_motion->stop();
        // It may be what called here.
        m_motion->deleteLater();
        m_motion = nullptr;
    }
    // Later, since a row may be going because of a click on one of its own buttons.
    for (QWidget* row : std::exchange(m_leaving, {})) {
        row->hide();
        row->deleteLater();
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        QWidget* row = m_rows.at(i);
        // Deletes the effect, so rows at rest paint directly and the next arrange doesn't take
        // them for fading.
        row->setGraphicsEffect(nullptr);
        row->move(restingPlace(i));
    }
    // The leaving rows no longer count in sizeHint, so the stack may shrink now.
    updateGeometry();
}
