"""The recipe of both maps' tables: names, the balance curve and the task and tutorial plans.

Money rules (the formulas are RuleManager's; tests/content/balance plays them):
- A car sells for the sum of its stations' prices. Station k's price, price step and level cost
  are station 1's times station_ratio^(k-1); its price at level L of sub-stage i is
  G_i * (price + step * (L - 1)), G_i the product of the stage bonuses (1 + value10) up to i.
- Level L costs level_cost * price * 1.02^(L - 1); the station's sub-stage moves on when its level
  reaches the stage's last level (STAGE_ENDS), which multiplies its price by 1 + STAGE_BONUS.
- Building station k costs build_costs[k-1]. Its line and software bases are small shares of
  that, so that a new station's four lines and ten software levels each cost at most the station:
  line 4 (100 x value4 x 1.02^500) is just under it.
- Small stage bonuses up to level 150 keep the leveled stations' prices near a new station's,
  so each new station still adds a good share of the income; the larger bonuses above carry the
  long climb to the second map's price.

- In play every car needs a worker's visit at each built station, and the workers come through the
  car park, the walk-ins and the entrances: past the first station the stream of workers, not the
  line, sets the pace. Entrance levels are cheap (level base 10 on map 1) so that the first minutes'
  coins buy workers, and the build prices follow what that stream lets the line earn.

The build prices were tuned with the balance test (tests/content/balance), whose model caps the line
at the visits the workers bring: change a money rule, run the test, and adjust them until its printed
gaps grow by about 1.4 again. The soak (tests/soak) prints the same milestones from the real scene.
"""

import math
from dataclasses import dataclass, field

# Sub-stages of every station: the last level of each of the 15 rows (-1: open end, read as 1000),
# the price bonus each row adds (value10) and the grade word of its part's name.
STAGE_ENDS = [10, 25, 50, 75, 100, 150, 200, 250, 300, 400, 500, 600, 750, 900, -1]
STAGE_BONUS = [0.0] + [0.05] * 5 + [0.35] * 6 + [0.5] * 3
GRADES = [("手工", "Hand-made"), ("简易", "Basic"), ("标准", "Standard"), ("改良", "Improved"),
          ("加固", "Reinforced"), ("精工", "Fine"), ("强化", "Hardened"), ("高级", "Advanced"),
          ("精密", "Precision"), ("智能", "Smart"), ("专业", "Pro"), ("豪华", "Deluxe"),
          ("竞速", "Racing"), ("旗舰", "Flagship"), ("传奇", "Legendary")]


def round_price(x):
    """Rounds a price to three significant digits (12345 -> 12300, 0.012345 -> 0.0123)."""
    if x == 0:
        return 0
    p = 10.0 ** (math.floor(math.log10(abs(x))) - 2)
    v = round(x / p) * p
    return int(v) if v >= 100 else float(f"{v:.3g}")


def station_money(m):
    """Per-station money columns of map m: price base and step, level, line and software bases."""
    e = m.economy
    out = []
    for k in range(9):
        scale = e.station_ratio ** k
        build = m.build_costs[k]
        out.append({
            "price": round_price(e.start_price * scale),
            "step": round_price(e.start_price * e.price_step * scale),
            "level": round_price(e.start_price * e.level_cost * scale),
            "line": round_price(build * e.line_cost if k else e.first_line_cost),
            "software": round_price(build * e.software_cost if k else e.first_software_cost),
        })
    return out


def line_price(m, lv):
    """Coins one vehicle sells for when every station stands at level lv."""
    row = next(i for i, end in enumerate(STAGE_ENDS) if end == -1 or lv < end)
    g = 1.0
    for bonus in STAGE_BONUS[:row + 1]:
        g *= 1 + bonus
    return sum(g * (c["price"] + c["step"] * (lv - 1)) for c in station_money(m))


@dataclass
class Station:
    zh: str            # station name: the upgrade group, picture folder and build-row name
    en: str
    part_zh: str       # the part the sub-stages are named after
    part_en: str
    task_word: str     # the word the task checker knows this station by
    work_seconds: float       # work time at software level 1 (value8)
    saved_per_software: float  # seconds each software level saves (value9)
    clip_seconds: float       # length of the station's work clip (AnimMachineData)


@dataclass
class Economy:
    start_price: float    # coins a car earns at station 1, level 1
    price_step: float     # price added per level, as a share of the level-1 price
    station_ratio: float  # each station's prices and level costs against the station before
    level_cost: float     # cost of level 2, in level-1 prices
    line_cost: float      # value4 of a station as a share of its build cost (line 2 costs 100 x value4)
    software_cost: float  # value7 of a station as a share of its build cost
    first_line_cost: float      # the same two for station 1, which is never bought
    first_software_cost: float


@dataclass
class Building:
    name: str
    max_lv: int
    value1: float = 0   # lounge/gym level base; entrance purchase price
    value2: float = 0   # lounge/gym service seconds; entrance level base
    value4: float = 0   # lounge/gym unit base
    value7: float = 0   # lounge queue-place base
    value8: float = 0   # second-map lounges: queue places that can be added, plus one
    line_num: int = 0   # queue places at the start
    units: int = 0      # most units (at most 10)


@dataclass
class Map:
    number: int
    vehicle_zh: str
    vehicle_en: str
    stations: list
    economy: Economy
    build_costs: list
    buildings: list
    lounges: int
    gyms: int
    chapter_levels: list    # level goals of the tasks of each chapter (every built station)
    make_goals: list        # parts-made goal of each chapter (the newest station)
    room_tasks: list        # per chapter: (room, number, goal)
    tail_start: int         # first level goal after the ninth station
    tail_make: int          # parts-made goals of the tail grow by this much
    tail_step: int = 30     # levels between the tail's first level goals
    tail_slow_from: int = 590  # from this goal on each step is tail_shrink times the one before
    tail_shrink: float = 0.8
    max_levels: list = field(default_factory=lambda: [("停车场", 10), ("停车场车流量", 20), ("停车场人流量", 20)])
    constants: list = field(default_factory=lambda: [("车身移动速度", 5), ("默认加工时间", 10)])
    popup_texts: dict = field(default_factory=dict)


def _station(zh, en, part_zh, part_en, work, saved, clip, task_word=None):
    return Station(zh, en, part_zh, part_en, task_word or zh, work, saved, clip)


MAP1_STATIONS = [
    _station("底盘", "Chassis", "底盘", "chassis", 4.0, 0.24, 1.5),
    _station("轮胎", "Tyres", "轮胎", "tyres", 4.0, 0.24, 1.5),
    _station("车架", "Frame", "车架", "frame", 4.2, 0.25, 1.5, task_word="车身"),
    _station("引擎", "Engine", "引擎", "engine", 4.2, 0.25, 1.5),
    _station("内饰", "Interior", "内饰", "interior", 4.4, 0.26, 1.5),
    _station("门窗", "Doors and windows", "门窗", "doors", 4.4, 0.26, 1.5),
    _station("涂装", "Paint", "涂装", "paint job", 4.6, 0.27, 1.5),
    _station("质量检查", "Quality check", "质检设备", "inspection kit", 4.6, 0.27, 1.5),
    _station("性能改造", "Performance tuning", "性能套件", "tuning kit", 4.8, 0.28, 1.5),
]

# On the tuk-tuk map the engine is station 3 and the body station 4.
MAP2_STATIONS = [
    _station("底盘", "Chassis", "底盘", "chassis", 4.0, 0.24, 1.5),
    _station("轮胎", "Tyres", "轮胎", "tyres", 4.0, 0.24, 1.5),
    _station("引擎", "Engine", "引擎", "engine", 4.2, 0.25, 1.5),
    _station("车身", "Body", "车身", "body", 4.2, 0.25, 1.5),
    _station("内饰", "Interior", "内饰", "interior", 4.4, 0.26, 1.5),
    _station("门窗", "Doors and windows", "门窗", "doors", 4.4, 0.26, 1.5),
    _station("涂装", "Paint", "涂装", "paint job", 4.6, 0.27, 1.5),
    _station("质量检查", "Quality check", "质检设备", "inspection kit", 4.6, 0.27, 1.5),
    _station("性能改造", "Performance tuning", "性能套件", "tuning kit", 4.8, 0.28, 1.5),
]


def _lounges(n, level, unit, queue, units, queue_steps):
    """Lounges 1..n; each is 100 times the one before. Plain "休息室" is lounge 1 again."""
    rooms = []
    for i in range(1, n + 1):
        f = 100 ** (i - 1)
        rooms.append(Building(f"休息室{i}", 30, value1=level * f, value2=10 + 2 * (i - 1), value4=unit * f,
                              value7=queue * f, value8=queue_steps, line_num=5, units=units))
    return [Building("休息室", **{k: v for k, v in vars(rooms[0]).items() if k != "name"})] + rooms


def _gyms(n, level, unit):
    """Gym rooms 1..n, each 1000 times the one before; plain "健身房" is room 1 again."""
    rooms = [Building(f"健身房{i}", 30, value1=level * 1000 ** (i - 1), value2=12 + 2 * (i - 1),
                      value4=unit * 1000 ** (i - 1), line_num=5, units=9) for i in range(1, n + 1)]
    return [Building("健身房", **{k: v for k, v in vars(rooms[0]).items() if k != "name"})] + rooms


def _entrances(buy, level):
    """Entrances 1-5: entrance 1 comes with the map; each further one is 100 times dearer. A level
    lets 0.6 more workers a minute through and costs 1.565 times the one before."""
    return [Building(f"入口{i}", 50, value1=0 if i == 1 else buy * 100 ** (i - 2), value2=level * 100 ** (i - 1),
                     line_num=5) for i in range(1, 6)]


MAP1 = Map(
    number=1, vehicle_zh="汽车", vehicle_en="car", stations=MAP1_STATIONS,
    economy=Economy(start_price=100, price_step=0.01, station_ratio=6.5, level_cost=0.4,
                    line_cost=4.9e-7, software_cost=4e-9, first_line_cost=0.01, first_software_cost=1.25e-5),
    # Tuned with the balance test: station 2 at 25000 (the tutorial's prompt), then gaps that grow
    # by about 1.45 each, from 3 to 27 minutes of play with the workers' stream.
    build_costs=[0, 25000, 42100, 288000, 2440000, 21300000, 330000000, 5200000000, 80000000000],
    # Lounge units cost value4 x 10^n here; no queue places are sold on this map.
    buildings=_lounges(3, level=200, unit=500, queue=0, units=9, queue_steps=0) + _gyms(2, level=3000, unit=8000)
    + _entrances(buy=500000, level=10) + [Building("更衣室", 30), Building("停车场", 10)],
    lounges=3, gyms=2,
    chapter_levels=[[5, 10, 15], [20, 25, 30], [35, 40, 50], [60, 80, 100], [105, 115, 125], [150, 175, 200],
                    [225, 250, 275], [300, 325], [350, 375, 400]],
    make_goals=[30, 100, 200, 300, 400, 600, 800, 1200, 2000],
    room_tasks=[[("open", 1, 0)], [("休息室", 1, 3), ("健身房", 1, 2)], [("open", 2, 0), ("休息室", 1, 5)],
                [("健身房", 1, 5), ("休息室", 2, 3)], [("open", 3, 0), ("健身房", 2, 2)],
                [("休息室", 1, 10), ("休息室", 2, 6)], [("休息室", 3, 5), ("健身房", 1, 10)],
                [("休息室", 1, 15), ("健身房", 2, 8)], [("休息室", 2, 12), ("休息室", 3, 10)]],
    tail_start=425, tail_make=5000,
)

MAP2 = Map(
    number=2, vehicle_zh="嘟嘟车", vehicle_en="tuk-tuk", stations=MAP2_STATIONS,
    economy=Economy(start_price=1000, price_step=0.01, station_ratio=6.5, level_cost=0.4,
                    line_cost=4.9e-7, software_cost=4e-9, first_line_cost=0.1, first_software_cost=1.25e-4),
    # Tuned with the balance test: gaps from 4 to 41 minutes, each about 1.4 times the one before.
    build_costs=[0, 156000, 781000, 5590000, 44600000, 1050000000, 11200000000, 159000000000, 3120000000000],
    # Lounge units cost value4 x 1000^n on this map; queues grow from 5 to 10 places (5 + 6 - 1).
    buildings=_lounges(4, level=2000, unit=5000, queue=10000, units=4, queue_steps=6)
    + _entrances(buy=5000000, level=100) + [Building("停车场", 10)],
    lounges=4, gyms=0,
    chapter_levels=[[5, 10, 15], [30, 60, 90], [100, 115, 130], [150, 170, 185], [200, 215, 230],
                    [245, 260, 275], [290, 305, 320], [330, 345], [360, 380, 400]],
    make_goals=[60, 150, 200, 300, 500, 700, 1000, 1400, 2000],
    room_tasks=[[("open", 1, 0)], [("休息室", 1, 3), ("queue", 1, 6)], [("open", 2, 0), ("休息室", 1, 5)],
                [("queue", 1, 8), ("休息室", 2, 3)], [("open", 3, 0), ("queue", 2, 7)],
                [("休息室", 1, 10), ("休息室", 2, 6)], [("休息室", 3, 5), ("queue", 3, 8)],
                [("休息室", 1, 15), ("queue", 2, 10)], [("休息室", 2, 12), ("休息室", 3, 10)]],
    tail_start=425, tail_make=5000,
)


# ---------------------------------------------------------------------------------------------------
# Offers. The screens pair the keys with these ids: ad1 = 1 (diamonds, the helicopter), ad2 = 3 and
# ad3 = 4 (coins); ad4 is the double-income offer, whose id nothing reads.

@dataclass
class Popup:
    id: int
    type: str
    title_key: str
    des_key: str
    des_key2: str
    icon: str
    award: str
    money_type: int
    giver: str


POPUPS = [
    Popup(1, "ad1", "PopupConfigItemTitle1", "PopupConfigItemDes1", "", "dia", "diamond", 2, "helicopter"),
    Popup(2, "ad4", "PopupConfigItemTitle5", "PopupConfigItemDes5", "PopupConfigItem2Des5", "double", "double",
          0, "sister"),
    Popup(3, "ad2", "PopupConfigItemTitle3", "PopupConfigItemDes3", "", "coin", "coin", 1, "vip"),
    Popup(4, "ad3", "PopupConfigItemTitle4", "PopupConfigItemDes4", "", "coin", "coin", 1, "balloon"),
]


def _popup_texts(vehicle_zh):
    return {
        "ad1": (("贵宾来访", "A VIP visit"), ("直升机送来一位贵宾，看视频领取钻石", "A VIP flew in: watch a video for diamonds")),
        "ad4": (("双倍收益", "Double income"), ("看视频，15分钟内收益翻倍", "Watch a video and earn double for 15 minutes"),
                ("翻倍时间可以累计，最多90分钟", "Double time adds up, to at most 90 minutes")),
        "ad2": (("大客户订单", "A big order"), (f"大客户想买一批{vehicle_zh}，看视频领取金币", "A big customer wants a fleet: watch a video for coins")),
        "ad3": (("幸运金币", "Lucky coins"), ("天降金币！看视频全部收下", "Coins from the sky: watch a video to keep them")),
    }


MAP1.popup_texts = _popup_texts("汽车")
MAP2.popup_texts = _popup_texts("嘟嘟车")


# ---------------------------------------------------------------------------------------------------
# Map cards (the same on both maps); the tuk-tuk factory costs newSceneMoney.

@dataclass
class Scene:
    id: int
    name: tuple
    des: tuple
    multiplier: int
    cost: str
    scene: str


SCENES = [
    Scene(1, ("汽车工厂", "Car factory"), ("一切从这里开始：九道工序造出好车", "Where it all starts: nine steps to a fine car"),
          1, "0", "GameScene"),
    Scene(2, ("嘟嘟车工厂", "Tuk-tuk factory"), ("新工厂，收益是汽车工厂的10倍", "A new factory with ten times the income"),
          10, "1000000000000000", "india_new"),
    Scene(3, ("敬请期待", "Coming soon"), ("更多工厂正在建设中", "More factories are on the way"), 100, "0", ""),
]


# ---------------------------------------------------------------------------------------------------
# Shop. Items 1-3 are always listed: recruits ("招聘"), car sharing ("多人") and walking speed (item 3);
# then an income ("收益") and a work-speed ("加工") item per station. The match texts name the
# station by the short names 底盘 轮胎 车身 引擎 内饰 门窗 涂装 质量 性能 of stations 1-9, on both
# maps, while the shown name names the station of that number on the map (the screen finds the
# station from it). Both maps use the same ids and match texts: the maps share the shop levels.

SHORT_NAMES = ["底盘", "轮胎", "车身", "引擎", "内饰", "门窗", "涂装", "质量", "性能"]


@dataclass
class ShopItem:
    id: int
    name: tuple
    des: tuple
    step: float
    max: float
    match: str


def shop_items(m):
    items = [
        ShopItem(1, ("猎头合作", "Headhunters"), ("招聘效果和持续时间提升10%", "Recruits last and work 10% better"), 0.1, 1.0, "招聘加成"),
        ShopItem(2, ("拼车上班", "Car sharing"), ("工人拼车上班的几率提升5%", "5% more workers share a car to work"), 0.05, 0.5, "多人拼车"),
        ShopItem(3, ("舒适工鞋", "Comfy shoes"), ("工人走路速度提升10%", "Workers walk 10% faster"), 0.1, 1.0, "移动速度"),
    ]
    for k, st in enumerate(m.stations):
        n = k + 1
        items.append(ShopItem(2 + 2 * n, (f"{st.zh}收益提升", f"{st.en} income"),
                              (f"{st.zh}工位售价提升10%", f"Every {m.vehicle_en} sells for 10% more at the {st.en.lower()} station"),
                              0.1, 2.0, f"{SHORT_NAMES[k]}收益"))
        items.append(ShopItem(3 + 2 * n, (f"{st.zh}加工提速", f"{st.en} speed"),
                              (f"{st.zh}工位加工时间缩短5%", f"The {st.en.lower()} station works 5% faster"),
                              0.05, 0.5, f"{SHORT_NAMES[k]}加工"))
    return items


# ---------------------------------------------------------------------------------------------------
# Staff recruits: tier 1 is the rarest (5 %) and strongest, tier 5 the commonest (27 %).

@dataclass
class RecruitKind:
    item_type: int   # RecruitItemTypeEnum
    pic: str
    match: str       # "临时工" temporary workers, "瞬间" instant work
    des: tuple


RECRUIT_KINDS = {
    "move": RecruitKind(1, "快腿", "移动速度", ("工人走得更快", "Workers walk faster")),
    "work": RecruitKind(2, "巧手", "加工速度", ("所有工位加工更快", "Every station works faster")),
    "enter": RecruitKind(3, "门卫", "入口效率", ("入口放行更快", "Entrances let people through faster")),
    "sale": RecruitKind(4, "销售", "销售收益", ("每辆车卖得更贵", "Every vehicle sells for more")),
    "temp": RecruitKind(5, "临时工", "临时工", ("叫来一批临时工帮忙", "A crew of temporary workers helps out")),
    "enter_now": RecruitKind(6, "闪电门卫", "瞬间通行", ("入口瞬间放行", "Entrances let people through at once")),
    "work_now": RecruitKind(7, "闪电巧手", "瞬间加工", ("所有工位瞬间完成加工", "Every station finishes its work at once")),
}


@dataclass
class Recruit:
    name: tuple
    kind: str
    tier: int
    value: float    # boost strength; for temporary workers the number of workers
    seconds: int    # how long it lasts (scaled by the shop's recruit item)
    timed: bool = True


RECRUITS = [
    Recruit(("小跑工", "Jogger"), "move", 5, 0.2, 120),
    Recruit(("快递员", "Courier"), "move", 4, 0.3, 180),
    Recruit(("运动员", "Athlete"), "move", 3, 0.5, 300),
    Recruit(("飞毛腿", "Sprinter"), "move", 2, 0.8, 600),
    Recruit(("学徒", "Apprentice"), "work", 5, 0.2, 120),
    Recruit(("熟练工", "Skilled hand"), "work", 4, 0.3, 180),
    Recruit(("技师", "Technician"), "work", 3, 0.5, 300),
    Recruit(("工程师", "Engineer"), "work", 2, 1.0, 600),
    Recruit(("总工程师", "Chief engineer"), "work", 1, 2.0, 900),
    Recruit(("保安", "Guard"), "enter", 5, 0.2, 120),
    Recruit(("门卫队长", "Head porter"), "enter", 4, 0.5, 180),
    Recruit(("安检专家", "Gate expert"), "enter", 3, 1.0, 300),
    Recruit(("实习销售", "Trainee seller"), "sale", 5, 0.2, 120),
    Recruit(("销售员", "Salesperson"), "sale", 4, 0.3, 180),
    Recruit(("销售经理", "Sales manager"), "sale", 3, 0.5, 300),
    Recruit(("销售总监", "Sales director"), "sale", 2, 1.0, 600),
    Recruit(("销售冠军", "Top seller"), "sale", 1, 2.0, 900),
    Recruit(("零工", "Day worker"), "temp", 5, 2, 120),
    Recruit(("小分队", "Small crew"), "temp", 4, 3, 180),
    Recruit(("施工队", "Work crew"), "temp", 3, 5, 300),
    Recruit(("大军团", "Big crew"), "temp", 2, 8, 600),
    Recruit(("闪电门卫", "Lightning porter"), "enter_now", 3, 1, 60),
    Recruit(("闪电队长", "Lightning chief"), "enter_now", 2, 1, 120),
    Recruit(("闪电巧手", "Lightning hands"), "work_now", 2, 1, 30),
    Recruit(("闪电大师", "Lightning master"), "work_now", 1, 1, 60),
    Recruit(("老员工", "Old hand"), "move", 1, 0.1, 0, timed=False),
    Recruit(("金牌顾问", "Gold adviser"), "sale", 1, 0.1, 0, timed=False),
]


def recruit_des2(r):
    """The second line of a card; the screen appends "+" and the strength, except for instant work."""
    if r.kind in ("enter_now", "work_now"):
        return (f"持续{r.seconds}秒", f"For {r.seconds} s")
    if r.kind == "temp":
        return (f"持续{r.seconds}秒，人数", f"For {r.seconds} s, workers")
    if not r.timed:
        return ("永久有效，效果", "Lasts until replaced, boost")
    return (f"持续{r.seconds}秒，效果", f"For {r.seconds} s, boost")


# ---------------------------------------------------------------------------------------------------
# Tutorial steps. Phases: 1-27 the first factory, 101-104 the balloon, 201-204 the entrance press,
# 28-34 the second station, 35-39 buying the second map, 40-45 the second map. Steps whose id the
# controller treats specially: 11 and 12 (station screen, level button until level 15), 15 and 18
# (car park), 22 and 24 (entrance), 31 (build the second station), 38 (map card), 101/103 (balloon)
# and 201/203 (entrance press). Steps 1-4 ignore taps and move on by time. Steps without dialogue
# (12 14 18 20 24 26 29 31 33 36 38 42 44 101 103 201 203) carry no text.

@dataclass
class Step:
    id: int
    text: tuple = None
    finger: str = ""
    canvas: str = ""
    arrow: str = ""
    auto_skip: int = 0
    over: bool = False
    hide_dialog: bool = False
    head: int = 0


def tutorial(m):
    v = m.vehicle_zh
    steps = [
        Step(1, ("欢迎来到你的工厂！我是厂长助理。", "Welcome to your factory! I am your assistant."), auto_skip=3),
        Step(2, ("第一位工人开车来上班了。", "The first worker is driving in."), auto_skip=4),
        Step(3, ("工人先在入口排队安检。", "Workers queue at the entrance first."), auto_skip=4),
        Step(4, ("然后去更衣室换上工作服。", "Then they change in the changing room.") if m.gyms else
             ("然后走向工位。", "Then they head for the stations."), auto_skip=4),
        Step(5, (f"工人到了工位，{v}就开始加工。", f"Once a worker reaches a station, work on the {m.vehicle_en} starts.")),
        Step(6, (f"每道工序都让{v}更值钱。", f"Every step makes the {m.vehicle_en} worth more.")),
        Step(7, (f"{v}下线后立刻卖出，金币到手！", f"Finished {m.vehicle_en}s sell at once for coins!")),
        Step(8, ("工人累了会去休息室休息。", "Tired workers rest in the lounge.")),
        Step(9, ("休息好了再回来干活。", "Then they come back to work.")),
        Step(10, ("我们来让工厂赚得更多吧。", "Let's make the factory earn more.")),
        Step(11, ("点击底盘工位，把它升到15级。", "Tap the chassis station and raise it to level 15."), arrow="JIQI"),
        Step(12, finger="btnUpgradeMachine", canvas="UPGRADE"),
        Step(13, ("等级越高，每辆车卖得越贵。", "The higher the level, the more each vehicle sells for.")),
        Step(14, finger="返回升级", canvas="UPGRADE"),
        Step(15, ("这是停车场，开车来的工人停在这里。", "This is the car park, where driving workers park."), arrow="PARKLOT"),
        Step(16, ("车位越多，来上班的人越多。", "More spaces bring more workers.")),
        Step(17, ("打开停车场，增加车位。", "Open the car park and add spaces.")),
        Step(18, finger="btnUpgradeTCC", canvas="PARK"),
        Step(19, ("车位增加了！", "More spaces!")),
        Step(20, finger="返回停车场", canvas="PARK"),
        Step(21, ("工人要通过入口才能进厂。", "Workers come in through the entrances.")),
        Step(22, ("这是入口闸机。", "This is the entrance gate."), arrow="ZHAKOU"),
        Step(23, ("升级入口，让工人进来得更快。", "Upgrade the entrance to let workers in faster.")),
        Step(24, finger="btnUpgradeEntrance", canvas="RUKOU"),
        Step(25, ("入口升级了！", "The entrance is faster now!")),
        Step(26, finger="返回入口", canvas="RUKOU"),
        Step(27, ("你已经学会经营工厂了，去赚钱吧！", "You know how to run the factory. Go and earn!"), over=True),
        Step(28, ("金币够了，建造第二个工位吧！", "You have the coins: build the second station!")),
        Step(29, finger="btnHomeBuild"),
        Step(30, ("这里是所有工位，选择第二个。", "Here are all the stations. Pick the second one."), canvas="BUILD"),
        Step(31, finger="btnBuildItem2", canvas="BUILD"),
        Step(32, (f"新工位建好了，每辆{v}又多了一道增值工序。", f"Built! Every {m.vehicle_en} now gains value at one more step.")),
        Step(33, finger="返回建造", canvas="BUILD"),
        Step(34, ("继续赚钱，建造更多工位吧。", "Keep earning and build more stations."), over=True),
        Step(35, ("你已经是大富豪了！新的工厂在等你。", "You are rich! A new factory awaits.")),
        Step(36, finger="btnHomeChangeScene"),
        Step(37, ("在这里可以购买嘟嘟车工厂。", "You can buy the tuk-tuk factory here."), canvas="CHANGESCENE"),
        Step(38, finger="btnBuyScene2", canvas="CHANGESCENE"),
        Step(39, ("随时都可以回来购买。", "Come back to buy it whenever you like."), over=True),
        Step(40, ("欢迎来到嘟嘟车工厂！", "Welcome to the tuk-tuk factory!")),
        Step(41, ("这里的收益是汽车工厂的10倍。", "It earns ten times as much as the car factory.")),
        Step(42, finger="btnHomeBuild"),
        Step(43, ("这里的工位和汽车工厂一样依次解锁。", "Stations unlock in turn, as in the car factory."), canvas="BUILD"),
        Step(44, finger="返回建造", canvas="BUILD"),
        Step(45, ("祝你生意兴隆！", "Good luck with the new factory!"), over=True),
        Step(101),
        Step(102, ("天上飘来了气球，点击它能叫来更多工人！", "Balloons bring extra workers: tap them!")),
        Step(103, finger="balloon"),
        Step(104, ("很好！气球随时都会出现。", "Well done! Balloons come back now and then."), over=True),
        Step(201),
        Step(202, ("入口排起了长队，按住入口可以加速！", "The entrance is busy: hold it down to speed it up!")),
        Step(203, finger="entranceGate"),
        Step(204, ("加速结束，记得升级入口哦。", "Remember to upgrade the entrances, too."), over=True),
    ]
    return sorted(steps, key=lambda s: s.id)


# ---------------------------------------------------------------------------------------------------
# Tasks: 377 per map, opened in id order three at a time. Chapter c (1-9) runs while c stations are
# built: level goals for every built station, a parts goal for the newest, a room goal or two, and
# last the next station. The tail after the ninth station raises every station towards level 1000.
# Names never hold the words that make the task list skip a task (更衣室 停车场 入口 车流量 人流量),
# so every task is offered. Coin rewards follow the chapter's money; every fifth task pays diamonds.

TASK_COUNT = 377
SKIP_WORDS = ("更衣室", "停车场", "入口", "车流量", "人流量")


@dataclass
class Task:
    name: str
    match: str      # TaskDes: the words the checker reads
    kind: str       # 建造 build, 升级 level up, 生产 make
    obj: str        # TaskObj: what a level-up task raises
    target: int
    title: tuple
    des: tuple
    reward: float = 0
    money_type: int = 1


def _build_task(st):
    return Task(f"建造{st.zh}", st.task_word, "建造", "", 1, (f"建造{st.zh}", f"Build the {st.en.lower()} station"),
                (f"建造{st.zh}工位", f"Build the {st.en.lower()} station"))


def _level_task(st, lv):
    return Task(f"升级{st.zh}", st.task_word, "升级", st.task_word, lv, (f"升级{st.zh}", f"Upgrade the {st.en.lower()} station"),
                (f"把{st.zh}工位升到{lv}级", f"Raise the {st.en.lower()} station to level {lv}"))


def _make_task(m, st, n):
    return Task(f"生产{st.zh}", st.task_word, "生产", "", n, (f"{st.zh}产量", f"{st.en} output"),
                (f"在{st.zh}工位完成{n}辆{m.vehicle_zh}", f"Finish {n} {m.vehicle_en}s at the {st.en.lower()} station"))


def _lounge_open_task(n):
    return Task("开放休息室", f"休息室{n}", "建造", "", 1, ("开放休息室", "Open lounges"),
                (f"让{n}间休息室用上饮水机", f"Furnish {n} lounge{'s' if n > 1 else ''} with vending machines"))


def _room_level_task(room, n, lv):
    zh, en = ("休息室", "lounge") if room == "休息室" else ("健身房", "gym")
    return Task(f"升级{zh}", f"{zh}{n}", "升级", zh, lv, (f"升级{zh}", f"Upgrade a {en}"),
                (f"把{zh}{n}升到{lv}级", f"Raise {en} {n} to level {lv}"))


def _queue_task(n, places):
    return Task("扩建休息室", f"休息室{n}", "升级", "休息室的最大队列", places, ("扩建休息室", "Longer queues"),
                (f"休息室{n}的排队位置达到{places}个", f"Give lounge {n} room for {places} in its queue"))


def tasks(m):
    out = []
    st = m.stations
    for c in range(1, 10):
        chapter = []
        for lv in m.chapter_levels[c - 1]:
            for j in range(c, 0, -1):  # the newest station first
                chapter.append(_level_task(st[j - 1], lv))
        chapter.append(_make_task(m, st[c - 1], m.make_goals[c - 1]))
        chapter += [_room_task(m, r) for r in m.room_tasks[c - 1]]
        if c < 9:
            chapter.append(_build_task(st[c]))
        for t in chapter:
            t.reward = _chapter_reward(m, c)
        out += chapter
    # The tail: level goals from tail_start on, as many as fill the tasks up to TASK_COUNT; every
    # second goal brings a parts goal too, for the stations in turn.
    goals = (TASK_COUNT - len(out)) * 2 // 19
    levels = tail_levels(m, goals)
    makes = 0

    def make_task(lv):
        nonlocal makes
        makes += 1
        out.append(_make_task(m, st[(makes - 1) % 9], m.tail_make * makes))
        out[-1].reward = _tail_reward(m, lv)

    for n, lv in enumerate(levels, start=1):
        for j in range(9, 0, -1):
            out.append(_level_task(st[j - 1], lv))
            out[-1].reward = _tail_reward(m, lv)
        if n % 2 == 0:
            make_task(lv)
    while len(out) < TASK_COUNT:
        make_task(1000)
    del out[TASK_COUNT:]
    for i, t in enumerate(out, start=1):
        if i % 5 == 0:
            t.money_type, t.reward = 2, 5 + 5 * min(5, i // 60)
        assert not any(w in t.name for w in SKIP_WORDS), t.name
    return out


def tail_levels(m, goals):
    """The tail's level goals. A level costs 1.02 times the one before while the price it adds grows
    far slower, so the steps shrink once the levels get dear: each goal stays within a day of play
    of the one before (the balance test plays it), up to a top level in the 700s rather than 1000,
    which would take a year."""
    levels, step = [m.tail_start], float(m.tail_step)
    while len(levels) < goals:
        if levels[-1] >= m.tail_slow_from:
            step = max(2.0, step * m.tail_shrink)
        levels.append(levels[-1] + int(round(step)))
    return levels


def _chapter_reward(m, c):
    """A chapter task pays 1 % of the next station's price; the ninth chapter's as the tail's."""
    if c < 9:
        return round_price(0.01 * m.build_costs[c])
    return _tail_reward(m, m.chapter_levels[8][0])


def _tail_reward(m, lv):
    """Five minutes of a full line's income (a vehicle a second) at the task's level goal."""
    return round_price(300 * line_price(m, lv))


def _room_task(m, r):
    kind, n, v = r
    if kind == "open":
        return _lounge_open_task(n)
    if kind == "queue":
        return _queue_task(n, v)
    return _room_level_task(kind, n, v)


MAPS = [MAP1, MAP2]
