#include "sdk/rx/OdArray.h"
#include "sdk/rx/OdRxDictionary.h"
#include "sdk/rx/OdRxModule.h"
#include "sdk/rx/OdRxVariant.h"

#include <gmock/gmock.h>

namespace
{
class HostedDictionary : public OdRxDictionary
{
public:
    ODRX_DECLARE_HOSTED_MEMBERS(HostedDictionary);
};
ODRX_DEFINE_HOSTED_MEMBERS(HostedDictionary, OdRxDictionary, HostedDictionary)

auto ThrowsCode(OdResult code)
{
    return testing::Throws<OdError>(testing::Property(&OdError::code, code));
}

TEST(ObjectModel, BadIndexThrows)
{
    OdInt32Array numbers{1, 2};
    EXPECT_THROW(numbers[2], OdError_InvalidIndex);
    EXPECT_THROW(numbers.insertAt(3, 0), OdError_InvalidIndex);
    EXPECT_THROW(OdInt32Array().last(), OdError_InvalidIndex);
}

TEST(ObjectModel, FailedCastGivesNullOrThrowsAndKeepsTheCount)
{
    const OdRxObjectPtr object = OdRxVariant::create(2.5);
    EXPECT_TRUE(OdRxDictionary::cast(object).isNull());
    EXPECT_THROW(OdRxDictionaryPtr{object}, OdError_NotThatKindOfClass);
    EXPECT_EQ(OdRxVariantPtr(object)->getDouble(), 2.5);
    EXPECT_EQ(object->numRefs(), 1);
}

TEST(ObjectModel, CastOfAHolderGivenUpTakesOverItsReferenceOrLeavesItAlone)
{
    const OdRxObjectPtr object = OdRxVariant::create(2.5);
    OdRxObjectPtr holder = object;
    const OdRxVariantPtr variant = OdRxVariant::cast(std::move(holder));
    EXPECT_EQ(variant.get(), object.get());
    EXPECT_EQ(object->numRefs(), 2) << "the holder's reference is the cast's now";

    OdRxObjectPtr other = object;
    EXPECT_TRUE(OdRxDictionary::cast(std::move(other)).isNull());
    EXPECT_EQ(object->numRefs(), 3) << "a failed cast leaves the holder its reference";
}

TEST(ObjectModel, HostedClassExistsBetweenInitAndUninitAndInheritsExtensions)
{
    EXPECT_THAT([] { HostedDictionary::createObject(); }, ThrowsCode(eNotInitializedYet));
    HostedDictionary::rxInit();
    EXPECT_THAT([] { HostedDictionary::rxInit(); }, ThrowsCode(eExtendedError));
    EXPECT_EQ(odrxClassDictionary()->getAt("HostedDictionary"), HostedDictionary::desc());

    const OdRxVariantPtr extension = OdRxVariant::create(true);
    OdRxDictionary::desc()->addX(OdRxVariant::desc(), extension);
    EXPECT_EQ(OdRxVariant::cast(HostedDictionary::createObject()).get(), extension.get());
    OdRxDictionary::desc()->delX(OdRxVariant::desc());

    HostedDictionary::rxUninit();
    EXPECT_THAT([] { HostedDictionary::rxUninit(); }, ThrowsCode(eNotInitializedYet));
}

TEST(ObjectModel, UnknownModuleIsNullOrThrows)
{
    EXPECT_TRUE(odrxDynamicLinker()->loadModule("Nothing").isNull());
    EXPECT_THAT([] { odrxDynamicLinker()->loadModule("Nothing", false); }, ThrowsCode(eKeyNotFound));
}
} // namespace
