// The history of document states behind Undo and Redo.
#include <gtest/gtest.h>

#include "edit_history.h"

namespace molstruct::studio {
namespace {

DocumentState StateTitled(const char* title) {
    DocumentState state;
    state.project.title = QString::fromUtf8(title);
    return state;
}

QString TitleOf(const DocumentState* state) {
    return state != nullptr ? state->project.title : QStringLiteral("(none)");
}

TEST(EditHistoryTest, StepsBackAndForthAndForgetsTheRedonePartOnANewChange) {
    EditHistory history;
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Undo(), nullptr);
    EXPECT_TRUE(history.Record(StateTitled("a")));
    EXPECT_FALSE(history.CanUndo()) << "the first state has nothing before it";
    EXPECT_TRUE(history.Record(StateTitled("b")));
    EXPECT_FALSE(history.Record(StateTitled("b"))) << "an unchanged state is no step";
    EXPECT_TRUE(history.Record(StateTitled("c")));

    EXPECT_EQ(TitleOf(history.Undo()), QStringLiteral("b"));
    EXPECT_EQ(TitleOf(history.Undo()), QStringLiteral("a"));
    EXPECT_EQ(history.Undo(), nullptr);
    EXPECT_EQ(TitleOf(history.Redo()), QStringLiteral("b"));
    EXPECT_TRUE(history.CanRedo());
    EXPECT_TRUE(history.Record(StateTitled("d")));
    EXPECT_FALSE(history.CanRedo()) << "c is gone";
    EXPECT_EQ(TitleOf(history.Undo()), QStringLiteral("b"));
    EXPECT_EQ(TitleOf(history.Redo()), QStringLiteral("d"));
}

TEST(EditHistoryTest, KeepsAtMostItsLimitAndMarksTheSavedState) {
    EditHistory history(3);
    for (const char* title : {"a", "b", "c", "d"}) {
        DocumentState state = StateTitled(title);
        state.modified = true;
        history.Record(std::move(state));
    }
    history.MarkCurrentSaved(QStringLiteral("/p.msproj"));
    EXPECT_FALSE(history.Current()->modified);
    EXPECT_EQ(history.Current()->projectPath, QStringLiteral("/p.msproj"));
    EXPECT_EQ(TitleOf(history.Undo()), QStringLiteral("c"));
    EXPECT_TRUE(history.Current()->modified);
    EXPECT_EQ(TitleOf(history.Undo()), QStringLiteral("b"));
    EXPECT_EQ(history.Undo(), nullptr) << "a fell out";
}

}  // namespace
}  // namespace molstruct::studio
