// Money texts made every frame by the top bar and price labels, and the coin sums behind them.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/BigInt.h"
#include "src/framework/OxNumber.h"

using gh::BigInt;
using Oxbow::OxNumber;

namespace {

// An amount of about 10^exponent with mixed digits: 1234567891234... truncated.
std::string AmountText(int exponent) {
    std::string s;
    for (int i = 0; i <= exponent; ++i) s += static_cast<char>('1' + (i * 7 + i / 3) % 9);
    return s;
}

void Exponents(benchmark::internal::Benchmark* b) {
    for (int e : {3, 6, 9, 15, 18, 21, 30, 45, 60, 75, 90}) b->Arg(e);
}

void BM_serializeNumber(benchmark::State& state) {
    const BigInt v = BigInt::Parse(AmountText(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(OxNumber::serializeNumber(v));
    state.SetLabel(OxNumber::serializeNumber(v) + " (goal: under 200 ns)");
}
BENCHMARK(BM_serializeNumber)->Apply(Exponents);

void BM_serializeNumberFromText(benchmark::State& state) {
    const std::string text = AmountText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(OxNumber::serializeNumber(std::string_view(text)));
    state.SetLabel("goal: under 200 ns");
}
BENCHMARK(BM_serializeNumberFromText)->Apply(Exponents);

void BM_DeserializeNumber(benchmark::State& state) {
    const std::string text = AmountText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(OxNumber::DeserializeNumber(text));
}
BENCHMARK(BM_DeserializeNumber)->Apply(Exponents);

void BM_BigIntAdd(benchmark::State& state) {
    const int e = static_cast<int>(state.range(0));
    const BigInt a = BigInt::Parse(AmountText(e)), b = BigInt::Parse(AmountText(e - 2));
    for (auto _ : state) {
        BigInt c = a + b;
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_BigIntAdd)->Arg(9)->Arg(18)->Arg(30)->Arg(90);

void BM_BigIntAddInPlace(benchmark::State& state) {
    const int e = static_cast<int>(state.range(0));
    BigInt a = BigInt::Parse(AmountText(e));
    const BigInt b = BigInt::Parse(AmountText(e - 2));
    for (auto _ : state) {
        a += b;
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_BigIntAddInPlace)->Arg(9)->Arg(30)->Arg(90);

void BM_BigIntCompare(benchmark::State& state) {
    const int e = static_cast<int>(state.range(0));
    const BigInt a = BigInt::Parse(AmountText(e)), b = a + 1;
    for (auto _ : state) benchmark::DoNotOptimize(a < b);
}
BENCHMARK(BM_BigIntCompare)->Arg(9)->Arg(30)->Arg(90);

void BM_BigIntCopy(benchmark::State& state) {
    const BigInt a = BigInt::Parse(AmountText(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        BigInt c = a;
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_BigIntCopy)->Arg(9)->Arg(90);

}  // namespace
