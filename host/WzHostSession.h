#pragma once

#include "entry/WzRenderBaseGateImpl.h"
#include "host/WzHostEventReceiver.h"
#include "sdk/gs/OdDbAbstractViewportData.h"

#include <functional>
#include <vector>

/// Brings the library up for as long as it lives: registers its classes, attaches its protocol extensions, opens its
/// gate and starts it. There is one at a time, made after the `QApplication`; documents and devices go before it does.
class CWzHostSession
{
public:
    CWzHostSession();
    CWzHostSession(const CWzHostSession&) = delete;
    CWzHostSession& operator=(const CWzHostSession&) = delete;
    ~CWzHostSession();

private:
    template <class... Classes>
    void RegisterClasses();
    template <class Extension>
    void AttachViewportData(OdRxClass* objectClass);
    void InstallEditor();
    void AttachViewProtocol();
    void SetDefaultImplementation(OdRxClass* abstractClass, OdRxClass::Constructor constructor);

    /// Run in reverse order at the end.
    std::vector<std::function<void()>> m_undoSteps;
    CWzRenderBaseGateImpl m_gate;
    CWzHostEventReceiver m_eventReceiver;
};
