// Turns a dialog template into child widgets, the way the platform's dialog manager
// does: one widget per control, in template order, placed in dialog units.

#include "QtDialogBuilder.h"

#include "QtCheckListView.h"
#include "QtImages.h"

#include "DialogTemplate.h"
#include "WindowLayer.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace {

// Property names under which the builder leaves its marks on the widgets.
constexpr char kControlId[] = "dialogControlId";
// Holds the base units the dialog was built with, so that later conversions use the same scale as
// the controls' placement.
constexpr char kBaseUnits[] = "dialogBaseUnits";

constexpr int kIconSize = 32;   // a static icon takes the icon's own size

// a * b / c rounded to the nearest integer, halves away from zero, like MulDiv.
int MulDiv(int a, int b, int c)
{
    // The product is taken in 64 bits so that two large ints cannot overflow before the division.
    // Half the divisor is added away from zero, as integer division cuts towards it: 5 * 6 / 4 is
    // (30 + 2) / 4 = 8, and -5 * 6 / 4 is (-30 - 2) / 4 = -8.
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// A dialog without stored units, one BuildDialog has not set up, is measured by its current font
// instead.
QSize BaseUnitsOf(const QWidget& dialog)
{
    const QVariant stored = dialog.property(kBaseUnits);
    return stored.isValid() ? stored.toSize() : DialogBaseUnits(dialog.font());
}

// Only the point size comes from the template; family and style stay those of the application's
// font.
QFont TemplateFont(const DialogTemplate& t)
{
    QFont font = QApplication::font();
    font.setPointSize(t.pointSize);
    return font;
}

void SetFocusPolicy(QWidget& widget, const ControlSpec& spec)
{
    // Without CF_TABSTOP a control is skipped by Tab but still takes the focus from a mouse click.
    widget.setFocusPolicy((spec.flags & CF_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
}

QWidget* CreateControl(QDialog& dialog, const ControlSpec& spec, int group, QMap<int, QButtonGroup*>& radioGroups)
{
    const QString text = QString::fromUtf8(spec.text);
    switch (spec.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(text, &dialog);
        button->setDefault(spec.kind == ControlKind::DefPushButton);
        SetFocusPolicy(*button, spec);
        if (spec.id == IDOK)
            QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
        else if (spec.id == IDCANCEL)
            QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::reject);
        return button;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(text, &dialog);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | ((spec.flags & CF_CENTER_V) ? Qt::AlignVCenter : Qt::AlignTop));
        return label;
    }
    case ControlKind::Icon: {
        auto* icon = new QLabel(&dialog);
        icon->setPixmap(LoadProgramIcon().pixmap(kIconSize, kIconSize));
        return icon;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(text, &dialog);
        if (spec.flags & CF_PASSWORD)
            edit->setEchoMode(QLineEdit::Password);
        if (spec.flags & CF_DIGITS_ONLY)
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        SetFocusPolicy(*edit, spec);
        return edit;
    }
    case ControlKind::ComboDropList: {
        auto* combo = new QComboBox(&dialog);
        combo->setEditable(false);
        SetFocusPolicy(*combo, spec);
        return combo;
    }
    case ControlKind::ListView: {
        auto* list = new QtCheckListView(&dialog);
        SetFocusPolicy(*list, spec);
        return list;
    }
    case ControlKind::GroupBox: return new QGroupBox(text, &dialog);
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(text, &dialog);
        SetFocusPolicy(*radio, spec);
        QButtonGroup*& buttons = radioGroups[group];
        if (!buttons) {
            buttons = new QButtonGroup(&dialog);
            buttons->setExclusive(true);
        }
        buttons->addButton(radio, spec.id);
        return radio;
    }
    case ControlKind::CheckBox: {
        auto* check = new QCheckBox(text, &dialog);
        SetFocusPolicy(*check, spec);
        return check;
    }
    }
    return nullptr;
}

// Horizontal units are quarters of the base width, vertical ones eighths of the base height: x = 7
// at a base width of 6 gives 42 / 4, rounded to 11 pixels.
void PlaceControl(QWidget& widget, const ControlSpec& spec, QSize units)
{
    const int x = MulDiv(spec.x, units.width(), 4);
    const int y = MulDiv(spec.y, units.height(), 8);
    const int width = MulDiv(spec.width, units.width(), 4);
    const int height = MulDiv(spec.height, units.height(), 8);
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        // A drop-down list's template height is that of its open list; closed, it is
        // one line high.
        const int closed = combo->sizeHint().height();
        combo->setGeometry(x, y, width, closed);
        // The room below the closed box sets how many lines the open list shows: height 100,
        // closed 24 and a line of 16 give 76 / 16 = 4. The inner max prevents a division by zero,
        // the outer one keeps at least one line.
        combo->setMaxVisibleItems(std::max(1, (height - closed) / std::max(1, combo->fontMetrics().height())));
    } else if (spec.kind == ControlKind::Icon) {
        widget.setGeometry(x, y, kIconSize, kIconSize);
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        // Every label is one line that fits its box in the template's own font. This
        // platform's font may set it a little wider; then the label grows rather than
        // cut or wrap its text.
        widget.setGeometry(x, y, std::max(width, label->sizeHint().width()), height);
    } else {
        widget.setGeometry(x, y, width, height);
    }
}

}   // namespace

QSize DialogBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

void BuildDialog(QDialog& dialog, int templateId)
{
    const DialogTemplate& t = TemplateById(templateId);
    BuildDialog(dialog, templateId, DialogBaseUnits(TemplateFont(t)));
}

void BuildDialog(QDialog& dialog, int templateId, QSize baseUnits)
{
    const DialogTemplate& t = TemplateById(templateId);
    dialog.setFont(TemplateFont(t));
    dialog.setProperty(kBaseUnits, baseUnits);
    dialog.setWindowTitle(QString::fromUtf8(t.caption));

    Qt::WindowFlags frame = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (t.resizable)
        frame |= Qt::WindowMinMaxButtonsHint;
    dialog.setWindowFlags(frame);

    QMap<int, QButtonGroup*> radioGroups;
    std::vector<QWidget*> frames;
    int group = 0;
    const ControlSpec* previous = nullptr;
    for (const ControlSpec& spec : t.controls) {
        if (spec.flags & CF_GROUP)
            ++group;
        QWidget* widget = CreateControl(dialog, spec, group, radioGroups);
        // An edit box is named by the label just before it, as screen readers of the
        // other platform name it.
        if (spec.kind == ControlKind::Edit && previous && previous->kind == ControlKind::Label)
            widget->setAccessibleName(QString::fromUtf8(previous->text).remove(QLatin1Char(':')).trimmed());
        previous = &spec;
        widget->setProperty(kControlId, spec.id);
        if (spec.id != -1)
            widget->setObjectName(QStringLiteral("dlgItem%1").arg(spec.id));
        PlaceControl(*widget, spec, baseUnits);
        if (spec.flags & CF_DISABLED)
            widget->setEnabled(false);
        if (spec.flags & CF_HIDDEN)
            widget->hide();
        if (spec.kind == ControlKind::GroupBox)
            frames.push_back(widget);
    }
    // A later sibling lies over an earlier one and takes its clicks: the frames go under
    // every control, in template order, so that what they frame takes its clicks wherever
    // the template lists them. The focus chain stays the order of creation, the template's.
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
        (*frame)->lower();

    const QSize client(MulDiv(t.width, baseUnits.width(), 4), MulDiv(t.height, baseUnits.height(), 8));
    if (t.resizable)
        dialog.resize(client);
    else
        dialog.setFixedSize(client);
}

QWidget* DlgItem(const QWidget& dialog, int id)
{
    // -1 marks controls without an id and may occur many times, so it identifies none.
    if (id == -1)
        return nullptr;
    // Direct children only, which leaves out the inner widgets of composite controls.
    const auto children = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        const QVariant stored = child->property(kControlId);
        // An unmarked child's property converts to 0, so without the validity test it would match
        // a search for id 0.
        if (stored.isValid() && stored.toInt() == id)
            return child;
    }
    return nullptr;
}

int DialogUnitsToPixelsX(const QWidget& dialog, int units) { return MulDiv(units, BaseUnitsOf(dialog).width(), 4); }

int DialogUnitsToPixelsY(const QWidget& dialog, int units) { return MulDiv(units, BaseUnitsOf(dialog).height(), 8); }
