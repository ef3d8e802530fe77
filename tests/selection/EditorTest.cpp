#include "common/WzEditor.h"
#include "selection/SelectionFixture.h"

namespace
{
class EditorListener : public OdStaticRxObject<CWzEditorReactor>
{
public:
    EditorListener() { odedEditor()->addReactor(this); }
    ~EditorListener() override { odedEditor()->removeReactor(this); }

    void selectionSetCreated(CWzSelectionSet*) override { Note("created"); }
    void selectionSetDestroyed(CWzSelectionSet*) override { Note("destroyed"); }
    void beginModalState() override { Note("modal"); }
    void sysVarChanged(OdDbDatabase*, const OdString& name) override { Note(name.toStdString()); }
    void commandEnded(OdEdCommand*, OdEdCommandContext*) override { Note("command"); }
    void lispEnded(OdEdCommandContext*) override { Note("lisp"); }

    std::vector<std::string> events;
    std::function<void()> onEvent;

private:
    void Note(std::string event)
    {
        events.push_back(std::move(event));
        if (onEvent)
            onEvent();
    }
};

class Editor : public SelectionFixture
{
protected:
    const CWzEditorPtr m_editor = odedEditor();
};

TEST_F(Editor, OnlySetsMadeWithNotifyAreAnnounced)
{
    EditorListener first, second;
    m_editor->addReactor(&first);
    NewSet(false);
    EXPECT_THAT(first.events, IsEmpty());
    NewSet(true);
    EXPECT_THAT(first.events, ElementsAre("created", "destroyed"));
    EXPECT_EQ(second.events, first.events);
}

TEST_F(Editor, OneSubscriptionCoversVariablesCommandsAndLisp)
{
    EditorListener listener;
    const auto fireAll = [&] {
        Database().setFILLMODE(!Database().getFILLMODE());
        odedRegCmds()->fire_commandEnded(nullptr, nullptr);
        m_editor->fire_lispEnded(nullptr);
    };
    fireAll();
    m_editor->Clear();
    fireAll();
    EXPECT_THAT(listener.events, ElementsAre("FILLMODE", "command", "lisp"));
}

TEST_F(Editor, ReactorsMayComeAndGoDuringANotification)
{
    const std::function<void()> notifications[] = {[&] { m_editor->fire_beginModalState(); },
                                                   [&] { m_editor->fire_sysVarChanged(nullptr, "X"); }};
    for (const auto& notify : notifications)
    {
        EditorListener first, removed;
        std::optional<EditorListener> added;
        first.onEvent = [&] {
            m_editor->removeReactor(&removed);
            added.emplace();
        };
        notify();
        ASSERT_EQ(first.events.size(), 1u);
        EXPECT_THAT(removed.events, IsEmpty());
        EXPECT_THAT(added->events, IsEmpty());
    }
}

TEST_F(Editor, AVetoIsReportedOnce)
{
    EditorListener objector, bystander;
    objector.onEvent = [&] { objector.Veto(); };
    m_editor->fire_beginModalState();
    EXPECT_FALSE(m_editor->IsVeto());

    m_editor->AllowVeto();
    m_editor->fire_beginModalState();
    EXPECT_TRUE(m_editor->IsVeto());
    EXPECT_EQ(objector.GetVetoFlags(), 0);
    EXPECT_EQ(bystander.GetVetoFlags(), 0);
}
} // namespace
