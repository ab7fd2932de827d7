#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/qt/application.h"
#include "molstruct/platform/qt/window_dc.h"
#include "molstruct/platform/qt/wnd.h"
#include "molstruct/ui/mol_group_canvas.h"
#include "support/private_access.h"
#include "support/recording_sink.h"

namespace molstruct::testing {

// A chain 1-2-3-4 and an atom 5 bonded to nothing, laid out on a zigzag.
inline const wchar_t* kChainMolfile =
    L"chain\n"
    L"\n"
    L"\n"
    L"  5  3  0  0  0  0  0  0  0  0999 V2000\n"
    L"    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"    1.2000    0.9000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"    2.4000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"    3.6000    0.9000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"    5.0000    0.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"  1  2  1  0  0  0  0\n"
    L"  2  3  1  0  0  0  0\n"
    L"  3  4  1  0  0  0  0\n"
    L"M  END\n";

// A host molecule: supplies its own group names per method and counts the requests.
class HostMolecule : public CMolecule {
  public:
    int requests = 0;
    bool useBaseNames = false;

  protected:
    void getFunctionalGroups(int method, Array<CString>& names, bool showAll) override {
        ++requests;
        if (useBaseNames) {
            CMolecule::getFunctionalGroups(method, names, showAll);
            return;
        }
        names.Add(L"hydroxyl");
        names.Add(L"amine");
        if (showAll) {
            names.Add(L"carboxyl");
        }
    }
};

// Sets up the offscreen widget application once for all ui tests.
class UiTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        ASSERT_NE(EnsureApplication(), nullptr);
    }

    void SetUp() override {
        molecule.ParseLines(kChainMolfile);
        ASSERT_EQ(molecule.GetNumAtoms(), 5);
        molecule.AddNewMethod(7, L"Fragmentation");
        molecule.AddNewMethod(3, L"Metabolism");
    }

    HostMolecule molecule;
    RecordingSink messages;
};

// Lets pending events (paints, deferred deletes) run.
inline void ProcessEvents() {
    QApplication::processEvents();
}

inline QWindow* WindowOf(CWnd& window) {
    QWidget* top = window.GetSafeHwnd()->window();
    top->show();
    if (!QTest::qWaitForWindowExposed(top)) {
        ADD_FAILURE() << "window not exposed";
    }
    return top->windowHandle();
}

// A point of a window in the coordinates of its top-level QWindow, for synthetic input that
// goes through Qt's delivery (so that it reaches whatever widget is under the point).
inline QPoint InWindow(CWnd& window, CPoint point) {
    QWidget* widget = window.GetSafeHwnd();
    return widget->mapTo(widget->window(), QPoint(point.x, point.y));
}

// The client position of an atom on a painted canvas.
inline CPoint AtomOnCanvas(CMolGroupCanvas& canvas, CMolecule& molecule, int atom) {
    CPoint point = MoleculeInspector::GetAtomCoords(molecule, atom);
    CClientDC dc(&canvas);
    dc.SetMapMode(molecule.GetMapMode());
    dc.LPtoDP(&point, 1);
    return point;
}

// Paints the canvas now, so that the molecule's layout is the canvas's.
inline void PaintNow(CMolGroupCanvas& canvas) {
    canvas.Invalidate(kTrue);
    canvas.GetSafeHwnd()->repaint();
}

// Mouse input through the top-level window of a dialog.
class Mouse {
  public:
    explicit Mouse(CWnd& screen) : m_screen(screen), m_window(WindowOf(screen)) {}

    void Press(CPoint point) {
        QTest::mousePress(m_window, Qt::LeftButton, {}, InWindow(m_screen, point));
    }
    void Move(CPoint point) { QTest::mouseMove(m_window, InWindow(m_screen, point)); }
    void Release(CPoint point) {
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, InWindow(m_screen, point));
    }
    void Click(CPoint point) {
        Press(point);
        Release(point);
    }
    // Press at the first point, move through the others, release at the last.
    void Drag(const std::vector<CPoint>& path) {
        Press(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) {
            Move(path[i]);
        }
        Release(path.back());
    }

  private:
    CWnd& m_screen;
    QWindow* m_window;
};

// Converts a canvas point to the client coordinates of the screen around it.
inline CPoint CanvasToScreen(CMolGroupCanvas& canvas, CWnd& screen, CPoint point) {
    canvas.MapWindowPoints(&screen, &point, 1);
    return point;
}

inline std::vector<int> SelectedAtoms(CMolecule& molecule) {
    std::vector<int> atoms;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        if (molecule.GetAtomAt(i).IsSelected()) {
            atoms.push_back(i);
        }
    }
    return atoms;
}

}  // namespace molstruct::testing
