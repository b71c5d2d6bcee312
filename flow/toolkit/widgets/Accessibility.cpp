#include "flow/toolkit/widgets/Accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

#include "flow/toolkit/widgets/Spinner.h"
#include "flow/toolkit/widgets/TabControl.h"

namespace toolkit {

namespace {

// A spinner: its value is the number shown beside it, from its bottom to its top number.
class AccessibleSpinner final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSpinner(Spinner* spinner)
        : QAccessibleWidget(spinner, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return QString::number(spinner()->number());
        return QAccessibleWidget::text(kind);
    }
    QVariant currentValue() const override { return spinner()->number(); }
    void setCurrentValue(const QVariant& value) override { spinner()->setNumber(value.toInt()); }
    QVariant maximumValue() const override { return spinner()->top(); }
    QVariant minimumValue() const override { return spinner()->bottom(); }
    QVariant minimumStepSize() const override { return spinner()->singleStep(); }

private:
    Spinner* spinner() const { return static_cast<Spinner*>(widget()); }
};

// One tab of a tab control: a page tab, selected while its page is on view.
class AccessibleTab final : public QAccessibleWidget {
public:
    explicit AccessibleTab(QAbstractButton* tab) : QAccessibleWidget(tab, QAccessible::PageTab) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return static_cast<QAbstractButton*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = false;
        s.checked = false;
        s.selectable = true;
        s.selected = static_cast<QAbstractButton*>(widget())->isChecked();
        return s;
    }
};

QAccessibleInterface* describe(const QString& className, QObject* object) {
    if (className == QLatin1String("Spinner")) {
        return new AccessibleSpinner(static_cast<Spinner*>(object));
    }
    if (className == QLatin1String("TabControl")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::PageTabList);
    }
    if (className == QLatin1String("TabControlTab")) {
        return new AccessibleTab(static_cast<QAbstractButton*>(object));
    }
    return nullptr;
}

}  // namespace

void registerAccessibleControls() {
    static const bool registered = [] {
        QAccessible::installFactory(&describe);
        return true;
    }();
    (void)registered;
}

}  // namespace toolkit
