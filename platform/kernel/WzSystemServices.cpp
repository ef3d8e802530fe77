#include "kernel/WzSystemServices.h"

#include "kernel/WzResources.h"
#include "kernel/WzUserIO.h"

#include <QFileInfo>

CWzSettings WzDetail::g_settings;

CWzSystemServices* GetWzSystemServices()
{
    static CWzSystemServices services;
    return &services;
}

CWzResources* GetWzResources()
{
    static CWzResources resources;
    return &resources;
}

CWzUserIO& CWzSystemServices::GetUserIO() const
{
    static CWzUserIO commandLine;
    return commandLine;
}

void CWzSystemServices::PrintMessage(const CWzString& text) const
{
    GetUserIO().Write(text);
}

QObject* CWzSystemServices::GetEventReceiver() const
{
    static QObject ignoringReceiver;
    return m_eventReceiver ? m_eventReceiver.data() : &ignoringReceiver;
}

bool CWzSystemServices::IsUserInterrupt(const CWzInterruptSources& sources) const
{
    return m_interruptHolds == 0 && m_interruptQuery && m_interruptQuery(sources);
}

CWzString CWzSystemServices::FindFile(const CWzString& name) const
{
    if (const QFileInfo asNamed(name.toQString()); asNamed.isFile())
        return asNamed.absoluteFilePath();
    for (const QDir& folder : m_searchFolders)
    {
        if (const QFileInfo candidate(folder, name.toQString()); candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return {};
}
