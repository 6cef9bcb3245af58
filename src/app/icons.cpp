/*
 * Supplies icons: a fallback choice of icon theme, theme lookups that fall back to a painted
 * letter tile, and the program's own icon painted at four sizes.
 */
#include "app/icons.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>

namespace dvk {

void EnsureIconTheme() {
    const QString current = QIcon::themeName();
    // A theme is searched for only when the current name is empty or "hicolor"; any other name is
    // kept.
    if (!current.isEmpty() && current != "hicolor") return;
    // Search paths are tried in order, and under each path the four theme names in order; the
    // first folder found wins.
    for (const QString& path : QIcon::themeSearchPaths())
        for (const char* theme : {"Adwaita", "breeze", "oxygen", "Tango"})
            if (QDir(path + "/" + theme).exists()) {
                QIcon::setThemeName(theme);
                return;
            }
}

QIcon ThemeIcon(const char* themeName, const QString& text) {
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(themeName));
    if (!icon.isNull()) return icon;
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The hue comes from the text's hash, so one caption gets one colour every time the icon is
    // made with the same text.
    const QColor tile = QColor::fromHsv(static_cast<int>(qHash(text) % 360), 120, 190);
    p.setBrush(tile);
    p.setPen(tile.darker(140));
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(13);
    p.setFont(font);
    // The mnemonic '&' is removed, so "&Open" draws "O". A blank text draws no letter, only the
    // tile.
    const QString letter = text.trimmed().remove('&').left(1).toUpper();
    p.drawText(pixmap.rect(), Qt::AlignCenter, letter);
    return QIcon(pixmap);
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // The shapes are laid out on a 16-unit grid and scaled: at size 48, s is 3 and the outer
        // frame is 39 px wide.
        const qreal s = size / 16.0;
        p.setPen(QPen(QColor(60, 70, 90), s));
        p.setBrush(QColor(235, 240, 245));
        p.drawRect(QRectF(1.5 * s, 1.5 * s, 13 * s, 13 * s));
        p.setBrush(QColor(150, 200, 235));
        p.drawRect(QRectF(3 * s, 3 * s, 10 * s, 10 * s));
        p.setPen(QPen(QColor(60, 70, 90), 0.8 * s));
        p.drawLine(QPointF(3 * s, 3 * s), QPointF(13 * s, 8 * s));  // the opening lines
        p.drawLine(QPointF(13 * s, 8 * s), QPointF(3 * s, 13 * s));
        p.setBrush(QColor(200, 160, 60));
        p.drawRect(QRectF(11.5 * s, 7 * s, 1.5 * s, 3.5 * s));  // the handle
        // All four sizes go into one QIcon, so Qt can pick the pixmap nearest to the size it
        // draws.
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace dvk
