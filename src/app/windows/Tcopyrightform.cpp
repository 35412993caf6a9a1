// Copyright window.
#include "windows/Tcopyrightform.h"

#include <QPalette>
#include <algorithm>

#include "desktop/ProjectInfo.h"
#include "windows/FormGeometry.h"

namespace quenra {

Tcopyrightform::Tcopyrightform(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("copyrightform"));
    setWindowTitle(QStringLiteral("copyright"));
    setModal(true);
    resize(440, 178);

    Label1 = new QLabel(QString::fromUtf8(kProductName) + QStringLiteral("  ") +
                            QString::fromUtf8(kCopyrightNotice),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The family is a wish: where it is not installed the font system picks a near one.
    QFont font(QStringLiteral("MS UI Gothic"));
    font.setPixelSize(16);
    Label1->setFont(font);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(palette);
    // One line where the font allows it. A fallback for the designed family can be too wide for
    // the window, and then the line wraps instead of losing the end of the notice.
    const QRect designed(20, 44, 342, 16);
    const int widest = width() - 2 * designed.left();
    const int natural = Label1->fontMetrics().horizontalAdvance(Label1->text()) + 1;
    if (natural > widest) {
        Label1->setWordWrap(true);
        Label1->setGeometry(designed.left(), designed.top(), widest,
                            std::max(designed.height(), Label1->heightForWidth(widest)));
    } else {
        FitLabel(Label1, designed);
    }

    Label2 = new QLabel(QString::fromUtf8(kContactEmail), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    FitLabel(Label2, QRect(32, 106, 84, 12));

    Label3 = new QLabel(QString::fromUtf8(kOfficialSite), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    FitLabel(Label3, QRect(32, 134, 177, 12));
}

}  // namespace quenra
