#include "flow/toolkit/widgets/Label.h"

#include <QLabel>

#include "flow/toolkit/Toolkit.h"

namespace toolkit {

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption,
                  const LabelLook& look) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(font(QStringLiteral("Arial"), look.points, look.bold));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(look.alignment);
    label->setWordWrap(look.wrap);
    if (look.colour) setEnabledTextColour(label, designColour(*look.colour));
    if (look.background) setBackgroundColour(label, designColour(*look.background));
    return label;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption,
                  const LabelLook& look, QRect twips) {
    QLabel* label = makeLabel(parent, name, caption, look);
    place(label, twips.x(), twips.y(), twips.width(), twips.height());
    return label;
}

std::vector<QLabel*> makeLabels(QWidget* parent, std::span<const LabelRow> rows) {
    std::vector<QLabel*> labels;
    for (const LabelRow& row : rows) {
        labels.push_back(makeLabel(parent, QString::fromLatin1(row.name),
                                   QString::fromLatin1(row.caption), row.look, row.twips));
    }
    return labels;
}

QString captionName(const QString& caption) {
    QString name = caption;
    name.remove(QLatin1Char('&'));
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    return name.trimmed();
}

}  // namespace toolkit
