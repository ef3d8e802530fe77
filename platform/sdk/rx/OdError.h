#pragma once

#include "sdk/rx/OdString.h"

/// What an SDK operation answers. Callers store and compare the numbers, so they never change.
enum OdResult : int
{
    eOk = 0,
    eNotImplementedYet = 3,
    eNotApplicable = 4,
    eInvalidInput = 5,
    eOutOfMemory = 9,
    eNullObjectPointer = 11,
    eNullObjectId = 16,
    eKeyNotFound = 22,
    eDuplicateKey = 23,
    eInvalidIndex = 24,
    eAlreadyInDb = 26,
    eWrongDatabase = 35,
    eNotThatKindOfClass = 39,
    eNotOpenForWrite = 45,
    eWasErased = 80,
    eCantOpenFile = 100,
    eNoDatabase = 122,
    eSelfReference = 125,
    eWrongSubentityType = 130,
    eDegenerateGeometry = 150,
    eCannotScaleNonUniformly = 152,
    eInvalidExtents = 200,
    eNullExtents = 212,
    eNotInitializedYet = 255,
    eUserBreak = 300,
    eNumberOutOfRange = 309,
    eExtendedError = 313,
    eContextNotCurrent = 338,
};

/// The exception of the SDK. Deliberately no std::exception: drawing boundaries treat the two differently.
class OdError
{
public:
    OdError(OdResult code) : m_code(code) {}
    OdError(OdResult code, OdString description) : m_code(code), m_description(std::move(description)) {}
    OdError(const OdError&) = default;
    OdError& operator=(const OdError&) = default;
    virtual ~OdError();

    OdResult code() const { return m_code; }
    OdString description() const;

private:
    OdResult m_code;
    OdString m_description;
};

class OdError_InvalidIndex : public OdError
{
public:
    OdError_InvalidIndex() : OdError(eInvalidIndex, "Invalid index") {}
};

class OdError_NotThatKindOfClass : public OdError
{
public:
    OdError_NotThatKindOfClass() : OdError(eNotThatKindOfClass, "Not that kind of class") {}
};

/// The user, or something acting for them, has called an operation off.
class OdEdCancel : public OdError
{
public:
    OdEdCancel() : OdError(eUserBreak, "Cancelled") {}
};
