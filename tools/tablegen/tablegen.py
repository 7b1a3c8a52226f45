#!/usr/bin/env python3
"""Writes the configuration-table sources of both maps from the recipe.

    tools/tablegen/tablegen.py           rewrite content/tables/map1, map2 and absent-resources.txt
    tools/tablegen/tablegen.py --check   exit 1 when a checked-in file differs from the recipe

The numbers and names are in recipe.py, the fixed screen texts in texts.py; this file holds the rules
that turn them into rows (one .tsv per table, header = the row's column names, see the tablec README
section). Every text key a row names gets its Chinese and English text in LocalizationData.
"""

import argparse
import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.dont_write_bytecode = True  # keep the tree free of __pycache__
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(ROOT / "tools" / "localenum"))

import gen_local_enum  # noqa: E402
import recipe  # noqa: E402
import texts  # noqa: E402

TABLES_DIR = ROOT / "content" / "tables"
ABSENT_FILE = TABLES_DIR / "absent-resources.txt"
KEY_NAMES = {name for _, name in gen_local_enum.keys()}

COLUMNS = {
    "AnimMachineData": ["id", "animTime"],
    "BuildCanavsConfigData": ["id", "nameK", "localKey", "des", "imgIcon", "imgIconBg", "imgCost", "cost"],
    "ConfigData": ["idK", "NameK", "val"],
    "ConfigMaxLvData": ["id", "nameK", "MaxLv"],
    "JianZhuData": ["idK", "buildName", "maxLV", "value1", "value2", "value3", "value4", "value5", "value6",
                    "value7", "value8", "value9", "lineNum", "yinShuiJi"],
    "LocalizationData": ["id", "btnKey", "Chinese", "EngLish"],
    "PopupData": ["ID", "type", "titleKey", "icon", "desKey", "award", "typeMoney", "testTarget", "desKey2"],
    "RecuitData": ["ID", "NameKey", "DesKey", "Des2Key", "effectVal", "pic", "picBg", "rightK", "effectType",
                   "itemType", "effectTime", "DesPiPei"],
    "SceneData": ["ID", "sceneName", "des", "GetBeiShu", "BuyCost", "DesTop", "sceneLevelName", "carpic"],
    "ShopData": ["ID", "NameKey", "Deskey", "effect", "pic", "effectMax", "PiPei"],
    "TalkData": ["id", "nameTalker", "wordsDes", "headPicID", "delayTimeFinger", "isAutoSkip", "autoSkipTime",
                 "isShowFinger", "isShowArrow", "fingerPointName", "showUICanvas", "arrowPos", "isOver",
                 "localKey", "isHideDialog"],
    "TaskData": ["ID", "TaskName", "TaskDes", "MoneyType", "Reward", "titleKey", "desKey", "TaskType", "TaskObj",
                 "TaskNum"],
    "UpgradeCanavsConfigData": ["idK", "idXL", "idDL", "nameDaLei", "nameXiaoLei", "des", "imgIcon", "minLV",
                                "maxLV", "value1", "value2", "value3", "value4", "value5", "value6", "value7",
                                "value8", "value9", "biaoti1key", "biaoti2key", "miaoshu1key", "miaoshu2key",
                                "daleiKey", "value10"],
}


# ---------------------------------------------------------------------------------------------------
# Cells

def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def num(x):
    """A number cell: integers plainly, other values with the fewest digits that keep the float."""
    if isinstance(x, bool):
        return "true" if x else "false"
    if isinstance(x, int):
        return str(x)
    if x == int(x) and abs(x) < 1e15:
        return str(int(x))
    for digits in range(1, 10):
        text = f"{x:.{digits}g}"
        if f32(float(text)) == f32(x):
            return text
    return repr(x)


def cell(v):
    if v is None:
        return ""
    if isinstance(v, str):
        return v.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")
    return num(v)


class Texts:
    """Collects the LocalizationData rows of one map, in the order the keys are first used."""

    def __init__(self):
        self.rows = {}

    def add(self, key, chinese, english):
        if key not in KEY_NAMES:
            raise SystemExit(f"tablegen: {key} is not a text key")
        if key in self.rows and self.rows[key] != (chinese, english):
            raise SystemExit(f"tablegen: two texts for {key}: {self.rows[key]} and {(chinese, english)}")
        self.rows[key] = (chinese, english)
        return key

    def table(self):
        return [{"id": i, "btnKey": key, "Chinese": zh, "EngLish": en}
                for i, (key, (zh, en)) in enumerate(self.rows.items(), start=1)]


# ---------------------------------------------------------------------------------------------------
# Stations

def stage_rows(m, t):
    rows = []
    costs = recipe.station_money(m)
    idk = 0
    for k, st in enumerate(m.stations):
        d = k + 1
        c = costs[k]
        key = t.add(f"UpgradeConfigDL{d}", st.zh, st.en)
        first = 1
        for i in range(1, 16):
            last = recipe.STAGE_ENDS[i - 1]
            grade_zh, grade_en = recipe.GRADES[i - 1]
            name_zh = grade_zh + st.part_zh
            name_en = f"{grade_en} {st.part_en}"
            bonus = recipe.STAGE_BONUS[i - 1]
            t.add(f"UpgradeConfigDL{d}ItemTitle{i}", name_zh, name_en)
            t.add(f"UpgradeConfigDL{d}ItemDes{i}", f"{name_zh}：每辆经过的{m.vehicle_zh}售价更高",
                  f"{name_en}: every {m.vehicle_en} that passes is worth more")
            t.add(f"UpgradeConfigDL{d}ItemTitleX{i}", "提升等级", "Level up")
            if i < 15:
                nxt_zh = recipe.GRADES[i][0] + st.part_zh
                nxt_en = f"{recipe.GRADES[i][1]} {st.part_en}"
                t.add(f"UpgradeConfigDL{d}ItemDesX{i}",
                      f"升到{last}级解锁{nxt_zh}，售价再提升{round(recipe.STAGE_BONUS[i] * 100)}%",
                      f"Reach level {last} for the {nxt_en}: prices +{round(recipe.STAGE_BONUS[i] * 100)}%")
            else:
                t.add(f"UpgradeConfigDL{d}ItemDesX{i}", "最高阶段，继续升级到1000级",
                      "Top stage: keep levelling up to 1000")
            idk += 1
            row = {
                "idK": idk, "idXL": i, "idDL": d, "nameDaLei": st.zh, "nameXiaoLei": name_zh, "des": name_en,
                "imgIcon": f"{st.zh}{i}", "minLV": first, "maxLV": last,
                "value1": c["level"] if i == 1 else 0, "value2": c["price"], "value3": c["step"],
                "value4": c["line"] if i == 1 else 0, "value5": 0, "value6": 0,
                "value7": c["software"] if i == 1 else 0,
                "value8": st.work_seconds if i == 1 else 0, "value9": st.saved_per_software if i == 1 else 0,
                "biaoti1key": f"UpgradeConfigDL{d}ItemTitle{i}", "biaoti2key": f"UpgradeConfigDL{d}ItemTitleX{i}",
                "miaoshu1key": f"UpgradeConfigDL{d}ItemDes{i}", "miaoshu2key": f"UpgradeConfigDL{d}ItemDesX{i}",
                "daleiKey": key, "value10": bonus,
            }
            rows.append(row)
            first = last
    return rows


def build_rows(m, t):
    rows = []
    for k, st in enumerate(m.stations):
        d = k + 1
        t.add(f"BuildConfigItemName{d}", st.zh, st.en)
        if d == 1:
            des = (f"{m.vehicle_zh}的第一道工序，已经建好", f"The first step of every {m.vehicle_en}, already built")
        else:
            des = (f"建造{st.zh}工位，每辆{m.vehicle_zh}多一道增值工序",
                   f"Build the {st.en.lower()} station: one more step that adds value to every {m.vehicle_en}")
        t.add(f"BuildConfigItemDes{d}", *des)
        rows.append({"id": d, "nameK": st.zh, "localKey": f"BuildConfigItemName{d}",
                     "des": f"BuildConfigItemDes{d}", "imgIcon": f"{st.zh}icon", "imgIconBg": f"{st.zh}bg",
                     "imgCost": "coin", "cost": str(m.build_costs[k])})
    return rows


def anim_rows(m):
    return [{"id": k + 1, "animTime": st.clip_seconds} for k, st in enumerate(m.stations)]


# ---------------------------------------------------------------------------------------------------
# Buildings

def building_rows(m):
    rows = []
    for b in m.buildings:
        rows.append({"idK": len(rows) + 1, "buildName": b.name, "maxLV": b.max_lv, "value1": b.value1,
                     "value2": b.value2, "value3": 0, "value4": b.value4, "value5": 0, "value6": 0,
                     "value7": b.value7, "value8": b.value8, "value9": 0, "lineNum": b.line_num,
                     "yinShuiJi": b.units})
    return rows


def max_level_rows(m):
    return [{"id": i, "nameK": name, "MaxLv": lv} for i, (name, lv) in enumerate(m.max_levels, start=1)]


def config_rows(m):
    return [{"idK": i, "NameK": name, "val": v} for i, (name, v) in enumerate(m.constants, start=1)]


# ---------------------------------------------------------------------------------------------------
# Offers, maps, shop, recruits

def popup_rows(m, t):
    rows = []
    for p in recipe.POPUPS:
        t.add(p.title_key, *m.popup_texts[p.type][0])
        t.add(p.des_key, *m.popup_texts[p.type][1])
        if p.des_key2:
            t.add(p.des_key2, *m.popup_texts[p.type][2])
        rows.append({"ID": p.id, "type": p.type, "titleKey": p.title_key, "icon": p.icon, "desKey": p.des_key,
                     "award": p.award, "typeMoney": p.money_type, "testTarget": p.giver,
                     "desKey2": p.des_key2 or None})
    return rows


def scene_rows(m, t):
    rows = []
    for s in recipe.SCENES:
        t.add(f"SceneChangeConfigItemTitle{s.id}", *s.name)
        t.add(f"SceneChangeConfigItemDes{s.id}", *s.des)
        t.add(f"SceneChangeDesTop{s.id}", *s.name)
        rows.append({"ID": s.id, "sceneName": f"SceneChangeConfigItemTitle{s.id}",
                     "des": f"SceneChangeConfigItemDes{s.id}", "GetBeiShu": s.multiplier, "BuyCost": s.cost,
                     "DesTop": f"SceneChangeDesTop{s.id}", "sceneLevelName": s.scene, "carpic": s.id})
    return rows


def shop_rows(m, t):
    rows = []
    for s in recipe.shop_items(m):
        t.add(f"ShopConfigItemTitle{s.id}", *s.name)
        t.add(f"ShopConfigItemDes{s.id}", *s.des)
        rows.append({"ID": s.id, "NameKey": f"ShopConfigItemTitle{s.id}", "Deskey": f"ShopConfigItemDes{s.id}",
                     "effect": s.step, "pic": f"shop{s.id}", "effectMax": s.max, "PiPei": s.match})
    return rows


def recruit_rows(m, t):
    rows = []
    for i, r in enumerate(recipe.RECRUITS, start=1):
        kind = recipe.RECRUIT_KINDS[r.kind]
        t.add(f"RecruitConfigItem{i}Title", *r.name)
        t.add(f"RecruitConfigItem1Des{i}", *kind.des)
        t.add(f"RecruitConfigItem2Des{i}", *recipe.recruit_des2(r))
        rows.append({"ID": i, "NameKey": f"RecruitConfigItem{i}Title", "DesKey": f"RecruitConfigItem1Des{i}",
                     "Des2Key": f"RecruitConfigItem2Des{i}", "effectVal": r.value, "pic": kind.pic,
                     "picBg": str(r.tier), "rightK": 0, "effectType": 1 if r.timed else 2,
                     "itemType": kind.item_type, "effectTime": r.seconds, "DesPiPei": kind.match})
    return rows


# ---------------------------------------------------------------------------------------------------
# Tutorial and tasks

def talk_rows(m, t):
    t.add("GuidTalkerName", *texts.LABELS["GuidTalkerName"])
    rows = []
    n = 0
    for step in recipe.tutorial(m):
        key = None
        if step.text:
            n += 1
            key = t.add(f"Guid{n}", *step.text)
        rows.append({"id": step.id, "nameTalker": "", "wordsDes": "", "headPicID": step.head,
                     "delayTimeFinger": 0, "isAutoSkip": step.auto_skip > 0, "autoSkipTime": step.auto_skip,
                     "isShowFinger": bool(step.finger), "isShowArrow": bool(step.arrow),
                     "fingerPointName": step.finger, "showUICanvas": step.canvas, "arrowPos": step.arrow,
                     "isOver": step.over, "localKey": key, "isHideDialog": step.hide_dialog})
    return rows


def task_rows(m, t):
    rows = []
    for i, task in enumerate(recipe.tasks(m), start=1):
        t.add(f"TaskConfigItemTitle{i}", *task.title)
        t.add(f"TaskConfigItemDes{i}", *task.des)
        rows.append({"ID": i, "TaskName": task.name, "TaskDes": task.match, "MoneyType": task.money_type,
                     "Reward": task.reward, "titleKey": f"TaskConfigItemTitle{i}",
                     "desKey": f"TaskConfigItemDes{i}", "TaskType": task.kind, "TaskObj": task.obj,
                     "TaskNum": task.target})
    return rows


# ---------------------------------------------------------------------------------------------------
# Resource paths the rows name (pictures); the coverage test checks the same list

def resource_paths(tables):
    paths = set()
    for r in tables["UpgradeCanavsConfigData"]:
        paths.add(f"ui/图标/{r['nameDaLei']}/{r['imgIcon']}")
    for r in tables["BuildCanavsConfigData"]:
        paths.add(f"ui/图标/{r['nameK']}/{r['imgIcon']}")
        paths.add(f"ui/图标/{r['nameK']}/{r['imgIconBg']}")
    for r in tables["RecuitData"]:
        paths.add(f"ui/招聘市场icon/{r['pic']}-yanse")
        paths.add(f"ui/招聘市场icon/{r['pic']}-hui")
        paths.add(f"ui/招聘市场icon/{r['picBg']}-yansebg")
        paths.add("ui/招聘市场icon/hui")
    for r in tables["ShopData"]:
        paths.add(f"ui/商店icon/{r['ID']}")
    for r in tables["SceneData"]:
        paths.add(f"ui/场景切换/{r['carpic']}")
    return paths


def picture_exists(path):
    return any((ROOT / "content" / (path + ext)).is_file() for ext in (".png", ".jpg"))


# ---------------------------------------------------------------------------------------------------

def map_tables(m):
    t = Texts()
    tables = {
        "UpgradeCanavsConfigData": stage_rows(m, t),
        "BuildCanavsConfigData": build_rows(m, t),
        "AnimMachineData": anim_rows(m),
        "JianZhuData": building_rows(m),
        "ConfigMaxLvData": max_level_rows(m),
        "ConfigData": config_rows(m),
        "PopupData": popup_rows(m, t),
        "SceneData": scene_rows(m, t),
        "ShopData": shop_rows(m, t),
        "RecuitData": recruit_rows(m, t),
        "TalkData": talk_rows(m, t),
        "TaskData": task_rows(m, t),
    }
    labels = dict(texts.LABELS)
    if m.number == 2:
        labels.update(texts.MAP2_LABELS)
    for key, (zh, en) in labels.items():
        t.add(key, zh, en)
    tables["LocalizationData"] = t.table()
    return tables


def tsv(name, rows):
    cols = COLUMNS[name]
    lines = ["\t".join(cols)]
    for r in rows:
        missing = set(r) - set(cols)
        if missing:
            raise SystemExit(f"tablegen: {name} has no column {sorted(missing)}")
        lines.append("\t".join(cell(r.get(c)) for c in cols))
    return "\n".join(lines) + "\n"


def outputs():
    files = {}
    paths = set()
    for m in recipe.MAPS:
        tables = map_tables(m)
        for name, rows in tables.items():
            files[TABLES_DIR / f"map{m.number}" / f"{name}.tsv"] = tsv(name, rows)
        paths |= resource_paths(tables)
    absent = sorted(p for p in paths if not picture_exists(p))
    files[ABSENT_FILE] = ("# Pictures that table rows name and content/ does not hold yet; the game logs each one\n"
                          "# and draws the element's colour and name instead. Written by tools/tablegen.\n"
                          + "".join(p + "\n" for p in absent))
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="only compare with the checked-in files")
    args = ap.parse_args()
    files = outputs()
    stale = [p for p, text in files.items() if not p.is_file() or p.read_text(encoding="utf-8") != text]
    if args.check:
        for p in stale:
            print(f"{p.relative_to(ROOT)} differs from tools/tablegen's recipe; run tools/tablegen/tablegen.py")
        return 1 if stale else 0
    for p in stale:
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text(files[p], encoding="utf-8")
        print(f"wrote {p.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
