/*
 * Works out source-over blends for expected colours and checks sampled pixels against them, alpha
 * included; COMPARE_COLOUR takes its verdict from near() and its failure text from
 * describeColours().
 */
#pragma once

#include <QColor>
#include <QtTest>
#include <cmath>

// Pixel probes: expected colours worked out by hand, compared within ±2 per channel.

// src laid over dst, both unpremultiplied.
inline QColor over(const QColor& src, const QColor& dst)
{
    const qreal sa = src.alphaF(), da = dst.alphaF();
    const qreal a = sa + da * (1 - sa);
    // Both colours are fully transparent here, so mix would divide by zero.
    if (a <= 0)
        return QColor(0, 0, 0, 0);
    // Weights by coverage, then divides by the joint alpha to unpremultiply: white at 0.5 over
    // opaque black gives (0.5 + 0) / 1 = 0.5.
    auto mix = [&](qreal s, qreal d) { return (s * sa + d * da * (1 - sa)) / a; };
    QColor result;
    result.setRgbF(float(mix(src.redF(), dst.redF())), float(mix(src.greenF(), dst.greenF())),
        float(mix(src.blueF(), dst.blueF())), float(a));
    return result;
}

inline bool near(const QColor& a, const QColor& b)
{
    auto close = [](int x, int y) { return std::abs(x - y) <= 2; };
    return close(a.red(), b.red()) && close(a.green(), b.green()) && close(a.blue(), b.blue())
        && close(a.alpha(), b.alpha());
}

inline QByteArray describeColours(const QColor& actual, const QColor& expected, const QString& where = {})
{
    // name() leaves alpha out, so it is printed separately.
    return QStringLiteral("%1got %2 (alpha %3), expected %4 (alpha %5)")
        .arg(where.isEmpty() ? QString() : where + QStringLiteral(": "))
        .arg(actual.name())
        .arg(actual.alpha())
        .arg(expected.name())
        .arg(expected.alpha())
        .toUtf8();
}

// The copies evaluate each argument once; on failure QVERIFY2 returns from the calling function,
// which must therefore return void.
#define COMPARE_COLOUR(actual, expected)                                                                               \
    do {                                                                                                               \
        const QColor a_ = (actual), e_ = (expected);                                                                   \
        QVERIFY2(near(a_, e_), describeColours(a_, e_).constData());                                                   \
    } while (false)
