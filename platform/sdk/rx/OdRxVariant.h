#pragma once

#include "sdk/rx/OdRxObject.h"

#include <variant>

/// One value of a simple type. Asking for another type than it holds throws eInvalidInput.
class OdVariant
{
public:
    using Value = std::variant<std::monostate, bool, OdInt32, OdUInt32, OdInt64, double, OdString>;

    OdVariant() = default;
    OdVariant(Value value) : m_value(std::move(value)) {}

    bool getBool() const { return get<bool>(); }
    OdUInt32 getUInt32() const { return get<OdUInt32>(); }
    double getDouble() const { return get<double>(); }
    const Value& value() const { return m_value; }

private:
    template <class T>
    const T& get() const
    {
        if (const T* held = std::get_if<T>(&m_value))
            return *held;
        throw OdError(eInvalidInput, "The variant holds another type");
    }

    Value m_value;
};

/// A variant that can stand in a dictionary.
class OdRxVariant : public OdRxObject, public OdVariant
{
public:
    ODRX_DECLARE_MEMBERS(OdRxVariant);
    using OdVariant::OdVariant;

    static OdSmartPtr<OdRxVariant> create(Value value);
};
using OdRxVariantPtr = OdSmartPtr<OdRxVariant>;
