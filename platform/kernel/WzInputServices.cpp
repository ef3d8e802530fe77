#include "kernel/WzInputServices.h"

#include <QApplication>

namespace
{
IWzConstraintUtils* g_constraintUtils = nullptr;
CWzTempOverrideHandler* g_overrideHandler = nullptr;
CWzExecutionContext* g_executionContext = nullptr;
} // namespace

IWzConstraintUtils* GetConstraintUtils()
{
    return g_constraintUtils;
}

void SetConstraintUtils(IWzConstraintUtils* utils)
{
    g_constraintUtils = utils;
}

CWzTempOverrideHandler* CWzTempOverrideHandler::Get()
{
    return g_overrideHandler;
}

void CWzTempOverrideHandler::Set(CWzTempOverrideHandler* handler)
{
    g_overrideHandler = handler;
}

CWzExecutionContext* CWzExecutionContext::GetActiveWzExecutionContext()
{
    return g_executionContext;
}

void CWzExecutionContext::SetActiveWzExecutionContext(CWzExecutionContext* context)
{
    g_executionContext = context;
}

bool CWzDialog::IsDialogRunning()
{
    return QApplication::activeModalWidget() != nullptr;
}
