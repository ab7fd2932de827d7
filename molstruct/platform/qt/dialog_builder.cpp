#include "molstruct/platform/qt/dialog_builder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <memory>

#include "molstruct/platform/qt/control_id.h"
#include "molstruct/platform/qt/qt_text.h"
#include "molstruct/platform/qt/up_down_widget.h"
#include "molstruct/platform/qt/wnd.h"

namespace molstruct {
namespace {

// Widgets made here belong to their Qt parent.
template <typename W, typename... Args>
W* NewChild(QWidget* parent, Args&&... args) {
    auto widget = std::make_unique<W>(std::forward<Args>(args)...);
    widget->setParent(parent);
    return widget.release();
}

constexpr DWORD ButtonType(DWORD style) {
    return style & 0x0F;
}
bool Has(DWORD style, DWORD flag) {
    return (style & flag) == flag;
}

void SendCommand(CWnd& owner, int id) {
    owner.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), BN_CLICKED), 0);
}

// Radio buttons from one with WS_GROUP up to the next control with WS_GROUP are exclusive.
class RadioGroups {
  public:
    explicit RadioGroups(QWidget* container) : m_container(container) {}

    void Add(QAbstractButton* button, DWORD style) {
        if (m_group == nullptr || Has(style, WS_GROUP)) {
            auto group = std::make_unique<QButtonGroup>(m_container);
            group->setExclusive(true);
            m_group = group.release();  // owned by the container
        }
        m_group->addButton(button);
    }
    void EndGroup() { m_group = nullptr; }

  private:
    QWidget* m_container;
    QButtonGroup* m_group = nullptr;
};

QWidget* MakeButton(const ControlTemplate& control, QWidget* container, CWnd& owner,
                    RadioGroups& radios) {
    QAbstractButton* button = nullptr;
    const DWORD type = ButtonType(control.style);
    if (type == BS_AUTOCHECKBOX) {
        button = NewChild<QCheckBox>(container);
        radios.EndGroup();
    } else if (type == BS_AUTORADIOBUTTON && !Has(control.style, BS_PUSHLIKE)) {
        button = NewChild<QRadioButton>(container);
        radios.Add(button, control.style);
    } else {
        auto* push = NewChild<QPushButton>(container);
        push->setAutoDefault(false);
        push->setDefault(type == BS_DEFPUSHBUTTON && control.id == 1);
        if (type == BS_AUTORADIOBUTTON) {
            push->setCheckable(true);
            radios.Add(push, control.style);
        } else {
            radios.EndGroup();
        }
        button = push;
    }
    // A bitmap button shows its image, not its text.
    const QString text = ToQString(control.text);
    button->setText(Has(control.style, BS_BITMAP) ? QString() : text);
    button->setAccessibleName(text);
    const int id = control.id;
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [&owner, id] { SendCommand(owner, id); });
    return button;
}

QWidget* MakeStatic(const ControlTemplate& control, QWidget* container) {
    auto* label = NewChild<QLabel>(container, ToQString(control.text));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    // Static controls take no mouse input: their container receives it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Another face sets the same text wider than the one the template was laid out with; a text
// that no longer fits its box takes a smaller size, half a point at a time, down to 6 points.
void FitTextToBox(QLabel* label, const QSize& box) {
    QFont font = label->font();
    while (label->heightForWidth(box.width()) > box.height() && font.pointSizeF() > 6.0) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
    }
}

QWidget* MakeList(QWidget* container) {
    auto* list = NewChild<QTreeWidget>(container);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setColumnCount(1);
    list->setHeaderLabels({QString()});
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

QWidget* MakeTabFrame(QWidget* container) {
    auto* frame = NewChild<QFrame>(container);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}

QWidget* MakeUpDown(const ControlTemplate& control, QWidget* container, CWnd& owner) {
    auto* upDown = NewChild<UpDownWidget>(container);
    const int id = control.id;
    upDown->SetDeltaHandler([&owner, upDown, id](NMUPDOWN& change) {
        change.hdr.hwndFrom = upDown;
        change.hdr.idFrom = static_cast<UINT_PTR>(id);
        change.hdr.code = UDN_DELTAPOS;
        return owner.SendMessage(WM_NOTIFY, static_cast<WPARAM>(id),
                                 reinterpret_cast<LPARAM>(&change)) == 0;
    });
    return upDown;
}

QWidget* MakeEdit(const ControlTemplate& control, QWidget* container) {
    auto* edit = NewChild<QLineEdit>(container, ToQString(control.text));
    edit->setReadOnly(Has(control.style, ES_READONLY));
    return edit;
}

QWidget* MakeControl(const ControlTemplate& control, QWidget* container, CWnd& owner,
                     RadioGroups& radios) {
    if (control.kind != ControlKind::PushButton) {
        radios.EndGroup();
    }
    switch (control.kind) {
        case ControlKind::PushButton:
            return MakeButton(control, container, owner, radios);
        case ControlKind::StaticText:
            return MakeStatic(control, container);
        case ControlKind::ListView:
            return MakeList(container);
        case ControlKind::TabControl:
            return MakeTabFrame(container);
        case ControlKind::UpDown:
            return MakeUpDown(control, container, owner);
        case ControlKind::Edit:
            return MakeEdit(control, container);
    }
    return nullptr;
}

}  // namespace

QFont TemplateFont(const DialogTemplate& dialog) {
    QString face = ToQString(dialog.faceName);
    if (!QFontDatabase::hasFamily(face)) {
        face = QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))
                   ? QStringLiteral("Liberation Sans")
                   : QApplication::font().family();
    }
    QFont font(face);
    font.setPointSize(dialog.pointSize > 0 ? dialog.pointSize : 8);
    return font;
}

DialogUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits units;
    units.baseX = std::max(1, (alphabet / 26 + 1) / 2);
    units.baseY = std::max(1, metrics.height());
    return units;
}

void CreateControls(const DialogTemplate& dialog, QWidget* container, CWnd& owner,
                    const DialogUnits& units) {
    RadioGroups radios(container);
    for (const ControlTemplate& control : dialog.controls) {
        QWidget* widget = MakeControl(control, container, owner, radios);
        if (widget == nullptr) {
            continue;
        }
        SetControlId(widget, control.id);
        const QRect geometry = units.ToPixels(control.x, control.y, control.cx, control.cy);
        widget->setGeometry(geometry);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            FitTextToBox(label, geometry.size());
        }
        widget->setEnabled(!Has(control.style, WS_DISABLED));
        widget->setFocusPolicy(Has(control.style, WS_TABSTOP) ? Qt::StrongFocus
                                                              : widget->focusPolicy());
        widget->setVisible(Has(control.style, WS_VISIBLE));
        if (control.kind == ControlKind::TabControl) {
            widget->lower();  // a frame behind the controls it surrounds
        }
    }
}

}  // namespace molstruct
