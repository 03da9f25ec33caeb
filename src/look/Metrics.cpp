/*
 * Adds up the height of a stack of folded and unfolded rows.
 */
#include "look/Metrics.h"

qreal Metrics::rowsHeight(const QList<bool>& hidden)
{
    if (hidden.isEmpty())
        return 0;
    // Gaps lie between rows only: one open and one folded row give 8 + 56 + 26 = 90.
    qreal height = rowGap * qreal(hidden.size() - 1);
    for (bool folded : hidden)
        height += folded ? hiddenHeight : rowHeight;
    return height;
}
