#pragma once

#include "sdk/rx/OdArray.h"
#include "sdk/rx/OdRxObject.h"

#include <mutex>

class OdDbDatabase;
class OdGePoint3d;

/// The root of the reactors that hear process-wide events.
class OdRxEventReactor : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdRxEventReactor);
};

/// Hears what the user does in any drawing.
class OdEditorReactor : public OdRxEventReactor
{
public:
    ODRX_DECLARE_MEMBERS(OdEditorReactor);

    virtual void sysVarChanged(OdDbDatabase*, const OdString& /*name*/) {}
    virtual void beginDoubleClick(const OdGePoint3d&) {}
    virtual void beginRightClick(const OdGePoint3d&) {}
};

/// The process-wide source of editor events. It holds a reference to each of its reactors.
class OdEditor : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdEditor);

    /// Adding a reactor again does nothing.
    virtual void addReactor(OdRxEventReactor* reactor) = 0;
    virtual void removeReactor(OdRxEventReactor* reactor) = 0;
};

using OdEditorPtr = OdSmartPtr<OdEditor>;

/// The SDK's own editor. Reactors may come and go on any thread, also while they are being told something: one that
/// was removed hears no more, one that was added waits for the next event.
class OdEditorImpl : public OdEditor
{
public:
    ODRX_DECLARE_MEMBERS(OdEditorImpl);

    using Reactors = OdArray<OdSmartPtr<OdRxEventReactor>>;

    void addReactor(OdRxEventReactor* reactor) override;
    void removeReactor(OdRxEventReactor* reactor) override;
    Reactors reactors() const;
    void setReactors(Reactors reactors);

    void fire_sysVarChanged(OdDbDatabase* database, const OdString& name) const;
    void fire_beginDoubleClick(const OdGePoint3d& point) const;
    void fire_beginRightClick(const OdGePoint3d& point) const;

private:
    OdSmartPtr<OdEditorReactor> listedEditorReactor(const OdRxEventReactor* reactor) const;
    template <class Event>
    void notify(const Event& event) const;

    Reactors m_reactors;
    mutable std::recursive_mutex m_mutex;
};

using OdEditorImplPtr = OdSmartPtr<OdEditorImpl>;

/// The process's editor: an OdEditorImpl until the application installs its own.
OdEditorPtr odedEditor();
/// Answers the editor that was installed before.
OdEditorPtr odedSetEditor(OdEditorPtr editor);
