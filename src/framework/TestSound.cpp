#include "src/framework/TestSound.h"

void TestSound::Describe(gh::TypeBuilder<TestSound>& t) {
    t.Field("Lv1_1", &TestSound::Lv1_1)
        .Field("Lv1_2", &TestSound::Lv1_2)
        .Field("Lv7", &TestSound::Lv7)
        .Field("Money", &TestSound::Money)
        .Field("Else", &TestSound::Else);
}
