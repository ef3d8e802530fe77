/*
 * Delivers editor events to a locked list of reactors and keeps the process-wide editor. Each
 * event is wrapped in a callable for notify, which notes the listed addresses once and looks each
 * one up again just before its turn. The callbacks run without the lock held by notify, so other
 * threads can change the list meanwhile.
 */
#include "sdk/ed/OdEditor.h"

#include <algorithm>
#include <utility>

ODRX_DEFINE_ABSTRACT_MEMBERS(OdRxEventReactor, OdRxObject)
ODRX_DEFINE_ABSTRACT_MEMBERS(OdEditorReactor, OdRxEventReactor)
ODRX_DEFINE_ABSTRACT_MEMBERS(OdEditor, OdRxObject)
ODRX_DEFINE_MEMBERS(OdEditorImpl, OdEditor)

namespace
{
using ReactorPtr = OdSmartPtr<OdRxEventReactor>;

OdEditorPtr& installedEditor()
{
    static OdEditorPtr editor = OdEditorImpl::createObject();
    return editor;
}
} // namespace

void OdEditorImpl::addReactor(OdRxEventReactor* reactor)
{
    const std::lock_guard lock(m_mutex);
    if (reactor && std::ranges::find(m_reactors, reactor, &ReactorPtr::get) == m_reactors.end())
        m_reactors.append(reactor);
}

void OdEditorImpl::removeReactor(OdRxEventReactor* reactor)
{
    // The reactor's destructor may call back, so the last reference goes only when the list is in order again.
    ReactorPtr removed;
    // Declared after the removed reference, so the lock is released before that reference is
    // dropped.
    const std::lock_guard lock(m_mutex);
    const auto found = std::ranges::find(m_reactors, reactor, &ReactorPtr::get);
    if (found == m_reactors.end())
        return;
    removed = std::move(*found);
    m_reactors.erase(found);
}

OdEditorImpl::Reactors OdEditorImpl::reactors() const
{
    const std::lock_guard lock(m_mutex);
    return m_reactors;
}

void OdEditorImpl::setReactors(Reactors reactors)
{
    const std::lock_guard lock(m_mutex);
    // The old list leaves with the parameter, after the lock is released.
    m_reactors.swap(reactors);
}

OdSmartPtr<OdEditorReactor> OdEditorImpl::listedEditorReactor(const OdRxEventReactor* reactor) const
{
    const std::lock_guard lock(m_mutex);
    const bool isListed = std::ranges::find(m_reactors, reactor, &ReactorPtr::get) != m_reactors.end();
    // The counted pointer is made while the lock is still held, and keeps the reactor alive
    // through its callback. An address that is no longer listed is only compared, not
    // dereferenced; a reactor of another kind gives null.
    return OdEditorReactor::cast(isListed ? reactor : nullptr);
}

template <class Event>
void OdEditorImpl::notify(const Event& event) const
{
    // Bare addresses: an uncounted reactor may be removed and destroyed before its turn.
    std::vector<const OdRxEventReactor*> addressees;
    // The copied list lives only as long as this loop, so it holds no references during the
    // callbacks.
    for (const ReactorPtr& reactor : reactors())
        addressees.push_back(reactor.get());

    for (const OdRxEventReactor* addressee : addressees)
    {
        if (const OdSmartPtr<OdEditorReactor> reactor = listedEditorReactor(addressee))
            event(*reactor);
    }
}

void OdEditorImpl::fire_sysVarChanged(OdDbDatabase* database, const OdString& name) const
{
    notify([&](OdEditorReactor& reactor) { reactor.sysVarChanged(database, name); });
}

void OdEditorImpl::fire_beginDoubleClick(const OdGePoint3d& point) const
{
    notify([&](OdEditorReactor& reactor) { reactor.beginDoubleClick(point); });
}

void OdEditorImpl::fire_beginRightClick(const OdGePoint3d& point) const
{
    notify([&](OdEditorReactor& reactor) { reactor.beginRightClick(point); });
}

OdEditorPtr odedEditor()
{
    return installedEditor();
}

OdEditorPtr odedSetEditor(OdEditorPtr editor)
{
    // Installing null makes odedEditor() answer null, because the default editor is created only
    // once.
    return std::exchange(installedEditor(), std::move(editor));
}
