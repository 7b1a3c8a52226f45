#!/usr/bin/env python3
"""Writes src/data/LocalEnum.h and src/data/LocalEnum.cpp, the text keys of the localisation rows.

The key numbers are fixed (table files store them), so the recipe below lists every key with its number:
single keys by hand, the long numbered runs by rule.

    tools/localenum/gen_local_enum.py           rewrite the two files
    tools/localenum/gen_local_enum.py --check   exit 1 when the checked-in files differ from the recipe
"""

import argparse
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
HEADER = ROOT / "src" / "data" / "LocalEnum.h"
SOURCE = ROOT / "src" / "data" / "LocalEnum.cpp"


def keys():
    """Yields (number, name) in declaration order."""
    out = []

    def one(number, name):
        out.append((number, name))

    def run(first, prefix, lo, hi, suffix=""):
        # prefix + lo .. prefix + hi, numbered from first
        for i, k in enumerate(range(lo, hi + 1)):
            out.append((first + i, f"{prefix}{k}{suffix}"))

    one(42, "SceneChangetxtBeiShu")
    one(43, "SceneChangetxtBuyItem")
    one(44, "SceneChangetxtCarDesItem")
    one(45, "SceneChangetxtCarnameItem")
    one(46, "SceneChangetxtDes2Title")
    one(47, "SceneChangetxtDesTitle")
    one(48, "SceneChangetxtShouYiItem")
    one(49, "SceneChangetxtTitle")
    one(50, "BuildtxtTitle")
    one(52, "BuildtxtItemBuildBtn")
    one(53, "DataGettxtDesTitle")
    one(54, "DataGettxtTitle")
    run(55, "DataGettxtProperTitle", 1, 5)
    one(60, "DataGettxtItemDes2")
    one(61, "DataGettxtItemDes1")
    run(62, "DataGettxtItemDes", 4, 5)
    one(64, "GengYiShitxtGrade")
    one(65, "GengYiShitxtBuildbtn")
    one(66, "GengYiShitxtTitleItem")
    one(67, "GengYiShitxtTitle")
    one(68, "GengYiShitxtTitleP2")
    one(69, "GengYiShitxtTitleP1")
    one(70, "GengYiShitxtDesTitle")
    one(71, "GengYiShitxtDesItem")
    one(72, "OfflinetxtGet")
    one(73, "Offlinetxtdes")
    one(74, "OfflinetxtTime")
    one(75, "OfflinetxtDouble")
    one(76, "OfflinetxtTitle")
    one(77, "OfflinetxtLingQv")
    one(78, "ParktxtTitle")
    one(79, "ParktxtDesTitle")
    run(80, "ParktxtTitleItem", 1, 2)
    run(82, "ParktxtDesItem", 1, 2)
    run(84, "Parktxtp", 1, 3)
    one(87, "ParktxtBuildTCC")
    one(88, "ParktxtGrade")
    one(92, "RecruittxtItemFresh")
    one(93, "RecruittxtTitle")
    one(94, "RecruittxtItemAD")
    one(95, "RecruittxtItemCoin")
    one(96, "ResttxtGrade")
    one(97, "ResttxtTitle")
    one(98, "Resttxtbtnup")
    one(99, "ResttxtDesTitle")
    run(100, "ResttxtDesItem", 2, 3)
    one(102, "ResttxtDesItem1")
    run(103, "ResttxtTitleItem", 1, 3)
    run(106, "Resttxtp", 1, 3)
    one(109, "gymtxtGrade")
    one(110, "gymtxtDesTitle")
    one(111, "gymtxtTitle")
    one(112, "gymtxtBuildbtn")
    run(113, "gymtxtDesItem", 1, 3)
    run(116, "gymtxtTitleItem", 1, 3)
    run(119, "gymtxtp", 1, 3)
    one(122, "SettingtxtAudio")
    one(123, "SettingtxtMusic")
    one(124, "SettingtxtTitle")
    one(125, "ShoptxtItemADBuy")
    one(126, "ShoptxtItemCoinBuy")
    one(127, "ShoptxtTitle")
    one(128, "TasktxtDesTitle")
    one(129, "TasktxtTitle")
    one(130, "TasktxtBuild")
    one(131, "UpgradetxtGrade")
    one(132, "UpgradetxtBuildbtn")
    one(133, "UpgradetxtBtnBuy")
    one(134, "UpgradetxtNumM4Fen")
    run(135, "Upgradetxtp", 1, 3)
    run(138, "UpgradetxtTitleItem", 2, 3)
    run(140, "UpgradetxtDesItem", 2, 3)
    one(142, "UpgradetxtSwicth")
    one(143, "PoppuptxtWatchAD")
    one(144, "PoppuptxtNoThanks")
    one(145, "RuKoutxtBuybtn")
    one(146, "RuKoutxtItemTitle")
    one(147, "RuKoutxtItemDes")
    one(148, "RuKouItemDesWork")
    one(149, "RuKoutxtTitle")
    one(150, "RuKoutxtTitleDes")
    one(151, "RuKoutxtBuild")
    one(152, "RuKoutxtTitleRuKouNum")
    # build screen: name and description of each station, alternating
    for d in range(1, 10):
        one(153 + 2 * (d - 1), f"BuildConfigItemName{d}")
        one(154 + 2 * (d - 1), f"BuildConfigItemDes{d}")
    run(171, "ShopConfigItemTitle", 1, 9)
    run(180, "ShopConfigItemDes", 1, 9)
    run(228, "PopupConfigItemTitle", 1, 4)
    run(232, "PopupConfigItemDes", 1, 4)
    run(236, "TaskConfigItemTitle", 1, 15)
    run(251, "TaskConfigItemDes", 1, 15)
    run(266, "SceneChangeConfigItemTitle", 1, 4)
    run(270, "SceneChangeConfigItemDes", 1, 4)

    # upgrade rows of a station: four runs of fifteen
    def upgrade_station(d, first):
        for j, part in enumerate(("ItemTitle", "ItemDes", "ItemTitleX", "ItemDesX")):
            run(first + 15 * j, f"UpgradeConfigDL{d}{part}", 1, 15)

    for d in range(1, 4):
        upgrade_station(d, 274 + 60 * (d - 1))
    run(454, "UpgradeConfigDL", 1, 9)
    for d in range(4, 10):
        upgrade_station(d, 463 + 60 * (d - 4))
    run(823, "TaskConfigItemTitle", 16, 391)
    run(1199, "TaskConfigItemDes", 16, 391)
    run(1575, "ShopConfigItemTitle", 10, 21)
    run(1587, "ShopConfigItemDes", 10, 21)
    run(1599, "RecruitConfigItem", 1, 27, "Title")
    run(1626, "RecruitConfigItem1Des", 1, 27)
    run(1653, "RecruitConfigItem2Des", 1, 27)
    one(1680, "gymtxtbtnBuy")
    one(1681, "ResttxtbtnBuy")
    one(1682, "ADtxtTitle")
    one(1683, "ADtxtUPAD")
    one(1684, "ADtxtLeiJiL")
    one(1685, "ADtxtSliderTime")
    one(1686, "ADtxtSliderNum")
    one(1687, "ADtxtDesL")
    one(1688, "ADtxtDesR")
    one(1689, "ADtxtBtnAD")
    one(1690, "Parkmin")
    one(1691, "ParktxtWokerDes")
    one(1692, "ParktxtWokerTitle")
    one(1693, "DataGettxtMoney2")
    one(1694, "RuKouMaxLine")
    one(1695, "second")
    one(1696, "Parktxtp4")
    one(1697, "BuildtxtDesTitle")
    one(1698, "ShoptxtTopDes")
    one(1699, "offlineDesLeft")
    one(1700, "offlineDesRight")
    one(1701, "RecruittxtBuyDone")
    one(1702, "SceneChangetxtDoneBuy")
    run(1703, "SceneChangeDesTop", 1, 4)
    one(1707, "SceneChangetxtTogoBuy")
    one(1708, "GuidTalkerName")
    run(1709, "Guid", 1, 50)
    one(1759, "PopupSTDH")
    one(1760, "PopupZSDH")
    one(1761, "PopupConfigItemTitle5")
    one(1762, "PopupConfigItemDes5")
    one(1763, "PopupSister")
    one(1764, "PopupConfigItem2Des5")
    return out


def check(entries):
    numbers = [n for n, _ in entries]
    names = [k for _, k in entries]
    if numbers != sorted(numbers) or len(set(numbers)) != len(numbers):
        sys.exit("key numbers must rise strictly")
    if len(set(names)) != len(names):
        sys.exit("key names must be unique")
    gaps = sorted(set(range(numbers[0], numbers[-1] + 1)) - set(numbers))
    expected_gaps = [51, 89, 90, 91] + list(range(189, 228))
    if gaps != expected_gaps:
        sys.exit(f"unexpected gaps: {gaps}")


def render(entries):
    header = [
        "#pragma once",
        "// Generated by tools/localenum/gen_local_enum.py from its recipe; do not edit by hand.",
        "// Text keys of the localisation rows. The numbers are stored in the table files and never change;",
        f"// {len(entries)} keys from {entries[0][0]} to {entries[-1][0]}, with gaps.",
        "",
        "#include <cstdint>",
        "#include <span>",
        "",
        '#include "engine/reflect/EnumInfo.h"',
        "",
        "enum class LocalEnum : std::int32_t {",
    ]
    header += [f"    {name} = {number}," for number, name in entries]
    header += [
        "};",
        "",
        "std::span<const gh::EnumEntry<LocalEnum>> DescribeEnum(LocalEnum*);",
        "",
    ]
    source = [
        "// Generated by tools/localenum/gen_local_enum.py from its recipe; do not edit by hand.",
        '#include "src/data/LocalEnum.h"',
        "",
        "std::span<const gh::EnumEntry<LocalEnum>> DescribeEnum(LocalEnum*) {",
        "    static constexpr gh::EnumEntry<LocalEnum> entries[] = {",
    ]
    source += [f"        GH_ENUM_ENTRY(LocalEnum, {name})," for _, name in entries]
    source += [
        "    };",
        "    return entries;",
        "}",
        "",
    ]
    return "\n".join(header), "\n".join(source)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the checked-in files instead of writing")
    args = parser.parse_args()
    entries = keys()
    check(entries)
    wanted = {HEADER: render(entries)[0], SOURCE: render(entries)[1]}
    if args.check:
        stale = [str(p.relative_to(ROOT)) for p, text in wanted.items()
                 if not p.exists() or p.read_text(encoding="utf-8") != text]
        if stale:
            print("out of date (run tools/localenum/gen_local_enum.py): " + ", ".join(stale))
            return 1
        return 0
    for path, text in wanted.items():
        path.write_text(text, encoding="utf-8")
    print(f"wrote {len(entries)} keys")
    return 0


if __name__ == "__main__":
    sys.exit(main())
