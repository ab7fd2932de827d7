#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/qt/painter_dc.h"
#include "support/private_access.h"

namespace molstruct::studio::testing {

// Control ids of the library's functional-group screens.
inline constexpr int kOk = 1;
inline constexpr int kCanvas = 13509;
inline constexpr int kGroupList = 13512;
inline constexpr int kMethodList = 13513;
inline constexpr int kDelete = 13003;
inline constexpr int kGetGroups = 13004;
inline constexpr int kSetGroup = 13005;
inline constexpr int kResetNumber = 13530;

// Long enough for the screens' 50 ms timer to enable their buttons.
inline constexpr int kTimerTicks = 160;

// Plays the part of the user in a modal dialog: the steps run once the dialog is up, inside
// its modal loop. Whatever happens, the dialog is closed in the end, so that a test never
// hangs on it.
inline void WhenModalShows(std::function<void(QWidget&)> steps) {
    QTimer::singleShot(0, [steps = std::move(steps)] {
        QWidget* dialog = nullptr;
        for (int tries = 0; tries < 100 && dialog == nullptr; ++tries) {
            dialog = QApplication::activeModalWidget();
            if (dialog == nullptr) {
                QTest::qWait(20);
            }
        }
        if (dialog == nullptr) {
            ADD_FAILURE() << "no modal dialog came up";
            return;
        }
        steps(*dialog);
        if (QApplication::activeModalWidget() == dialog) {
            ADD_FAILURE() << "the steps left the dialog open";
            dialog->close();
        }
    });
}

// The visible control with an id (a sheet has one canvas per page). The window layer names
// each control of a template "control_<id>".
inline QWidget* VisibleControl(QWidget& parent, int id) {
    const QString name = QStringLiteral("control_%1").arg(id);
    for (QWidget* child : parent.findChildren<QWidget*>(name)) {
        if (child->isVisible()) {
            return child;
        }
    }
    return nullptr;
}

inline void Click(QWidget& parent, int id) {
    QTest::qWait(kTimerTicks);
    auto* button = qobject_cast<QAbstractButton*>(VisibleControl(parent, id));
    ASSERT_NE(button, nullptr) << "control " << id;
    ASSERT_TRUE(button->isEnabled()) << "control " << id;
    button->click();
    QTest::qWait(kTimerTicks);
}

// Clicks the row of a list control that shows text.
inline void ClickRow(QWidget& parent, int listId, const QString& text) {
    auto* list = qobject_cast<QTreeWidget*>(VisibleControl(parent, listId));
    ASSERT_NE(list, nullptr) << "list " << listId;
    const QList<QTreeWidgetItem*> rows = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1) << text.toStdString();
    const QPoint center = list->visualItemRect(rows[0]).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, center);
    QTest::qWait(kTimerTicks);
}

// Where the canvas shows an atom, in the canvas's client coordinates: the atom's logical
// position from the canvas's last drawing, in device pixels of the canvas.
inline QPoint AtomOnCanvas(CMolecule& molecule, QWidget& canvas, int atom) {
    QImage image(canvas.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    CPainterDC dc(&painter, canvas.logicalDpiX(), canvas.logicalDpiY(),
                  CSize(canvas.width(), canvas.height()));
    dc.SetMapMode(molecule.GetMapMode());
    CPoint point = MoleculeInspector::GetAtomCoords(molecule, atom);
    dc.LPtoDP(&point);
    return {point.x, point.y};
}

inline void SendMouse(QWidget& target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    const QPointF local(at);
    QMouseEvent event(type, local, target.mapToGlobal(local), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

// Drags a rectangle over the canvas around the atoms (with a margin of a third of the first
// bond), as a user selects them. The canvas takes no mouse input: its container gets it.
inline void DragAround(QWidget& screen, CMolecule& molecule, std::initializer_list<int> atoms) {
    QWidget* canvas = VisibleControl(screen, kCanvas);
    ASSERT_NE(canvas, nullptr);
    QRect box;
    for (const int atom : atoms) {
        box |= QRect(AtomOnCanvas(molecule, *canvas, atom), QSize(1, 1));
    }
    const Bond& bond = molecule.GetBondAt(0);
    const QPoint a = AtomOnCanvas(molecule, *canvas, bond.GetAtom1() - 1);
    const QPoint b = AtomOnCanvas(molecule, *canvas, bond.GetAtom2() - 1);
    const int margin = std::max(3, (a - b).manhattanLength() / 3);
    box.adjust(-margin, -margin, margin, margin);
    QWidget& container = *canvas->parentWidget();
    const QPoint from = canvas->mapTo(&container, box.topLeft());
    const QPoint to = canvas->mapTo(&container, box.bottomRight());
    SendMouse(container, QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendMouse(container, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    SendMouse(container, QEvent::MouseMove, to, Qt::LeftButton);
    SendMouse(container, QEvent::MouseButtonRelease, to, Qt::NoButton);
    QTest::qWait(kTimerTicks);
}

// A click on the canvas at an atom, as on the numbering page.
inline void ClickAtom(QWidget& screen, CMolecule& molecule, int atom) {
    QWidget* canvas = VisibleControl(screen, kCanvas);
    ASSERT_NE(canvas, nullptr);
    QWidget& container = *canvas->parentWidget();
    const QPoint at = canvas->mapTo(&container, AtomOnCanvas(molecule, *canvas, atom));
    SendMouse(container, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(container, QEvent::MouseButtonRelease, at, Qt::NoButton);
    QTest::qWait(kTimerTicks / 4);
}

// Defines a group on a screen: method, atoms, candidates, name, Set.
inline void DefineGroup(QWidget& screen, CMolecule& molecule, const QString& method,
                        std::initializer_list<int> atoms, const QString& name) {
    ClickRow(screen, kMethodList, method);
    DragAround(screen, molecule, atoms);
    Click(screen, kGetGroups);
    ClickRow(screen, kGroupList, name);
    Click(screen, kSetGroup);
}

}  // namespace molstruct::studio::testing
