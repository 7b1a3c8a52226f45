#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/framework/DelegeteType.h"
#include "src/framework/IConversionVariable.h"

using gh::EnumInfo;

namespace {

// Every table: names unique and values numbered 0, 1, 2... in declaration order.
template <class E>
void ExpectNumberedFromZero(std::size_t count) {
    auto entries = EnumInfo<E>::Entries();
    ASSERT_EQ(entries.size(), count);
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(entries[i].value), i) << entries[i].name;
        EXPECT_TRUE(names.insert(entries[i].name).second) << entries[i].name;
        EXPECT_EQ(EnumInfo<E>::Parse(entries[i].name), entries[i].value);
    }
}

TEST(KeyNames, TablesAreCompleteAndNumberedInOrder) {
    ExpectNumberedFromZero<TypeOfMessage>(40);
    ExpectNumberedFromZero<IndiaTypeOfMessage>(16);
    ExpectNumberedFromZero<MachineType>(45);
    ExpectNumberedFromZero<TypeOfIndiaMachine>(45);
    ExpectNumberedFromZero<Oxbow::DelegeteType>(2);
}

TEST(KeyNames, NumberedBusKeysOfTheRegistriesAndScreens) {
    struct Case {
        const char* name;
        int value;
    };
    const Case cases[] = {
        {"None", 0},
        {"UnlockThirdLoungePlus", 1},
        {"UnlockFourthLoungePlus", 2},
        {"UnlockSecondLoungePlus", 3},
        {"UnlockFirstLoungePlus", 4},
        {"UnlockSecondFPlus", 5},
        {"UnlockFirstFPlus", 6},
        {"CreateNewSFApparatus", 7},
        {"CreateNewFFApparatus", 8},
        {"CreateNewParkOpen", 9},
        {"CreateNewParkArea", 10},
        {"CreateNewLoungeThird", 11},
        {"CreateNewLoungeFourth", 12},
        {"CreateNewLoungeSecond", 13},
        {"CreateNewLoungeFirst", 14},
        {"CreateNewEntrance", 15},
        {"CreateNewWardrobe", 16},
        {"switchLevel", 17},
        {"CreateNew", 18},
        {"FindTriggerPoint", 22},
        {"GetTriggerPoint", 23},
        {"AppointMachine", 24},
        {"UpdateProgressTime", 26},
        {"DoseProgressImmediately", 27},
        {"UpdateQueueNum", 36},
        {"ADLoaded", 37},
        {"LvelUpProgressTimeByTap", 39},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnumInfo<TypeOfMessage>::Parse(c.name), TypeOfMessage(c.value)) << c.name;

    EXPECT_EQ(EnumInfo<IndiaTypeOfMessage>::Name(IndiaTypeOfMessage(0)), "IndiaFindTriggerPoint");
    EXPECT_EQ(EnumInfo<IndiaTypeOfMessage>::Name(IndiaTypeOfMessage(1)), "IndiatGetTriggerPoint");
    EXPECT_EQ(EnumInfo<IndiaTypeOfMessage>::Name(IndiaTypeOfMessage(3)), "IndiaAppointMachine");
    EXPECT_EQ(EnumInfo<IndiaTypeOfMessage>::Name(IndiaTypeOfMessage(6)), "ParkAreaOpenParking");
    EXPECT_EQ(EnumInfo<IndiaTypeOfMessage>::Name(IndiaTypeOfMessage(15)), "UnlockIndiaFourthLoungePlus");
}

TEST(KeyNames, StationsThenFourLineSlotsPerStationOnBothMaps) {
    for (int k = 1; k <= 9; ++k) {
        const std::string station = "Machine" + std::to_string(k);
        EXPECT_EQ(EnumInfo<MachineType>::Name(MachineType(k - 1)), station);
        EXPECT_EQ(EnumInfo<TypeOfIndiaMachine>::Name(TypeOfIndiaMachine(k - 1)), station);
        for (int j = 1; j <= 4; ++j) {
            const int slot = 9 + 4 * (k - 1) + (j - 1);
            const std::string name = station + "_" + std::to_string(j);
            EXPECT_EQ(EnumInfo<MachineType>::Name(MachineType(slot)), name);
            EXPECT_EQ(EnumInfo<TypeOfIndiaMachine>::Name(TypeOfIndiaMachine(slot)), name);
        }
    }
}

TEST(KeyNames, ConversionsNameTheirMapsEnumerationsOrAnyValue) {
    struct Case {
        Oxbow::EnumKey value;
        const char* firstMap;
        const char* secondMap;
        const char* any;
    };
    const Case cases[] = {
        {TypeOfMessage::CreateNew, "CreateNew", "", "CreateNew"},
        {MachineType::Machine3_2, "Machine3_2", "", "Machine3_2"},
        {IndiaTypeOfMessage::IndiaFindTriggerPoint, "", "IndiaFindTriggerPoint", "IndiaFindTriggerPoint"},
        {TypeOfIndiaMachine::Machine9_4, "", "Machine9_4", "Machine9_4"},
        {Oxbow::DelegeteType::MULTIPLE, "", "", "MULTIPLE"},
        {static_cast<TypeOfMessage>(99), "", "", ""},  // a number without a name
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Oxbow::FirstMapKeyName(c.value), c.firstMap) << c.any;
        EXPECT_EQ(Oxbow::SecondMapKeyName(c.value), c.secondMap) << c.any;
        EXPECT_EQ(Oxbow::AnyKeyName(c.value), c.any);
    }
}

// How the factory classes implement the interfaces.
class FirstMapCar : public Oxbow::IConversionVariable {
public:
    std::string Transformation_M(const Oxbow::EnumKey& value) override {
        return Oxbow::FirstMapKeyName(value);
    }
};
class SecondMapRegistry : public Oxbow::IIndiaConversionVariable {
public:
    std::string Transformation(const Oxbow::EnumKey& value) override { return Oxbow::AnyKeyName(value); }
};

TEST(KeyNames, InterfacesTakeAnyEnumerationValueDirectly) {
    FirstMapCar car;
    Oxbow::IConversionVariable& asInterface = car;
    EXPECT_EQ(car.Transformation_M(MachineType::Machine1_1), "Machine1_1");
    EXPECT_EQ(asInterface.Transformation_M(TypeOfMessage::FindTriggerPoint), "FindTriggerPoint");
    EXPECT_EQ(asInterface.Transformation_M(TypeOfIndiaMachine::Machine1_1), "");

    SecondMapRegistry registry;
    EXPECT_EQ(registry.Transformation(TypeOfMessage::switchLevel), "switchLevel");
    EXPECT_EQ(registry.Transformation(IndiaTypeOfMessage::CreateNewMachine), "CreateNewMachine");
}

}  // namespace
