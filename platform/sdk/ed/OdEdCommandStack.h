#pragma once

#include "sdk/db/OdDbReactorList.h"
#include "sdk/rx/OdString.h"

class OdDbDatabase;

/// A command, as its reactors know it.
class OdEdCommand
{
public:
    /// The command may run in the middle of another.
    static constexpr OdInt32 kTransparent = 0x1;

    explicit OdEdCommand(OdString globalName, OdInt32 flags = 0) : m_globalName(std::move(globalName)), m_flags(flags)
    {
    }
    OdInt32 flags() const { return m_flags; }
    const OdString& globalName() const { return m_globalName; }

private:
    OdString m_globalName;
    OdInt32 m_flags;
};

/// What a command or a LISP expression runs on.
class OdEdCommandContext
{
public:
    explicit OdEdCommandContext(OdDbDatabase* database) : m_database(database) {}
    OdDbDatabase* database() const { return m_database; }

private:
    OdDbDatabase* m_database;
};

/// Hears of each command's start, and of one of its three ends.
class OdEdCommandStackReactor
{
public:
    virtual ~OdEdCommandStackReactor() = default;

    virtual void commandWillStart(OdEdCommand*, OdEdCommandContext*) {}
    virtual void commandEnded(OdEdCommand*, OdEdCommandContext*) {}
    virtual void commandCancelled(OdEdCommand*, OdEdCommandContext*) {}
    virtual void commandFailed(OdEdCommand*, OdEdCommandContext*) {}
};

/// The same for the expressions that the application's LISP engine evaluates.
class OdEdLispEngineReactor
{
public:
    virtual ~OdEdLispEngineReactor() = default;

    virtual void lispWillStart(OdEdCommandContext*, const OdString& /*firstLine*/) {}
    virtual void lispEnded(OdEdCommandContext*) {}
    virtual void lispCancelled(OdEdCommandContext*) {}
};

/// Where the application announces the commands that it runs. A reactor is not owned: it removes itself before it dies.
class OdEdCommandStack
{
public:
    void addReactor(OdEdCommandStackReactor* reactor) { m_reactors.add(reactor); }
    void removeReactor(OdEdCommandStackReactor* reactor) { m_reactors.remove(reactor); }

    void fire_commandWillStart(OdEdCommand* command, OdEdCommandContext* context);
    void fire_commandEnded(OdEdCommand* command, OdEdCommandContext* context);
    void fire_commandCancelled(OdEdCommand* command, OdEdCommandContext* context);

private:
    OdDbReactorList<OdEdCommandStackReactor> m_reactors;
};

/// The process's command stack; never null.
OdEdCommandStack* odedRegCmds();
