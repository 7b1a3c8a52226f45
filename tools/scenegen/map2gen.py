"""The second map's rules: turns map2.py into "india_new", the tuk-tuk body template
"Prefab2/India_Prefab", the station clips under Clips/India/, the map's materials and its workers.

Run through tools/scenegen/scenegen.py (which writes or checks every generated file of both maps).
Hand-placed objects live in content/scenes/overlay/india_new.json, as for the first map.
"""

import json
import math
import pathlib

import assets
import guide
import map2
import routes
from routes import Net, comp, counter, gid, progress, queue, ref, selector, spawner, without_pending
from scenegen_base import box, dump, flat_dump, obj, particles, point, vec

HERE = pathlib.Path(__file__).resolve().parent
CONTENT = HERE.parents[1] / "content"
L = map2.LINE


def mat(name):
    return name if "/" in name else "India/" + name


def ibox(name, pos, size, material, **kw):
    return box(name, pos, size, mat(material), **kw)


# ---------------------------------------------------------------------------------------------------
# The line

def row_z(k):
    return L["first_row_z"] - L["row_spacing"] * (k - 1)


def row_dir(k):
    return 1.0 if k % 2 == 1 else -1.0


def slot_x(k, j):
    cols = L["slot_x"] if row_dir(k) > 0 else list(reversed(L["slot_x"]))
    return cols[j - 1]


def path_points():
    """Every path point as (level, x, z), in path order: 22 of them."""
    pts = [(1, x, z) for x, z in L["lead_in"]]
    for k in range(1, L["rows"] + 1):
        a, b = (L["left_x"], L["right_x"]) if row_dir(k) > 0 else (L["right_x"], L["left_x"])
        pts += [(k, a, row_z(k)), (k, b, row_z(k))]
    pts += [(L["rows"], x, z) for x, z in L["lead_out"]]
    return pts


def slot_id(k, j):
    return f"Machine{k}_{j}"


CLIP_NAMES = {1: "india_MachineFinal_1", 2: "India_MachineFinal2", 3: "india_Machine3_Final_Change",
              4: "india_Machine4_Final_Change", 5: "india_Machine5_Change_Final", 6: "india_Machine6_Final",
              7: "india_Machine7_Final", 8: "india_Machine8_Final", 9: "india_Machine9_Final"}


def clip_path(k, j):
    return f"Clips/India/{CLIP_NAMES[k]}" + (f"_{j}" if k == 1 else "")


# The parts each station's clip events show and hide: (path, pos in the slot's frame, size, material,
# starts active). +Z of the slot runs along the belt.
STATION_PARTS = {
    1: [("Press", (0, 3.6, 0), (2.4, 0.5, 2.0), "SteelDark", True)],
    2: [("G", (2.2, 1.2, 0), (0.8, 1.4, 2.6), "Shell", True),
        ("Bone008", (0, 3.4, 0), None, None, True),
        ("Bone008/India_Prefab", (0, -0.8, 0), (1.4, 0.9, 2.6), "Shell", False),
        ("Bone008/India_Prefab(1)", (0, -0.5, 0), (1.5, 0.4, 2.7), "Chassis", False)],
    3: [("G", (-2.2, 1.1, 0), (1.0, 1.0, 1.0), "Seat", True),
        ("Bone026", (0, 3.4, 0), None, None, True),
        ("Bone026/Bone020", (0, -1.2, 0), (1.2, 0.5, 1.0), "Seat", False)],
    4: [("Bone028", (0, 3.4, 0), None, None, True),
        ("Bone028/Car_Prefab1", (0, -1.0, 0), (1.4, 0.2, 2.0), "Canopy", False)],
    5: [("Bone033", (2.2, 0.8, 0), (0.6, 0.6, 2.0), "Tyre", True),
        ("G_01", (-2.2, 0.8, 0.6), (0.6, 0.6, 0.6), "Tyre", True),
        ("G_02", (-2.2, 0.8, -0.6), (0.6, 0.6, 0.6), "Tyre", True)],
    6: [("Bone058", (2.2, 1.4, 0), (1.0, 0.4, 1.6), "Glass", True),
        ("G_01", (-2.2, 1.4, 0.6), (0.8, 0.3, 0.5), "Lamp", True),
        ("G_02", (-2.2, 1.4, -0.6), (0.8, 0.3, 0.5), "Chrome", True)],
    7: [("FX", (0, 3.0, 0), None, None, True),
        ("FX/penqi", (1.8, 0, 0), (0.3, 0.3, 0.3), "SteelDark", True),
        ("FX/penqi (1)", (-1.8, 0, 0), (0.3, 0.3, 0.3), "SteelDark", True)],
    8: [("Press", (0, 3.6, 0), (2.0, 0.4, 2.4), "SteelDark", True)],
    9: [("Press", (0, 3.6, 0), (2.0, 0.4, 2.4), "SteelDark", True)],
}


def station_parts(k):
    col = map2.STATION_MATERIAL.format(k=k)
    kids = [obj("Frame", children=[
        box("PillarL", (-1.7, 1.9, 0), (0.4, 3.8, 0.6), col),
        box("PillarR", (1.7, 1.9, 0), (0.4, 3.8, 0.6), col),
        box("Beam", (0, 3.95, 0), (3.8, 0.4, 1.0), col),
        ibox("Awning", (0, 4.3, 0), (4.4, 0.15, 2.2), "Awning"),
        ibox("Panel", (-2.6, 0.8, -1.3), (1.0, 1.6, 0.8), "SteelDark"),
        ibox("Lamp", (-2.6, 1.8, -1.3), (0.3, 0.3, 0.3), "Green"),
    ])]
    by_path = {}
    for path, pos, size, material, active in STATION_PARTS[k]:
        parent, _, name = path.rpartition("/")
        comps = [particles(colour=(1, 1, 1, 1))] if name.startswith("penqi") else []
        o = obj(name, pos=pos, active=None if active else False, components=comps,
                children=[ibox("Mesh", (0, 0, 0), size, material)] if material else None)
        if parent:
            by_path[parent].setdefault("children", []).append(o)
        else:
            by_path[path] = o
            kids.append(o)
    return kids


def slot(k, j):
    sid = slot_id(k, j)
    yaw = 90.0 if row_dir(k) > 0 else -90.0
    comps = [{"type": "ClipPlayer", "fields": {"clips": [{"asset": clip_path(k, j)}]}},
             {"type": "MachineRelation", "fields": {"DetailOfIndiaMachine": sid}}]
    return obj(sid, pos=(slot_x(k, j), 0, row_z(k)), rot=(0, yaw, 0), tag=f"machine{k}", components=comps,
               children=[obj("TriggerPoint", pos=(0, L["belt_y"], 0), components=[particles(colour=(1.0, 0.9, 0.3, 1))]),
                         obj("Effect", pos=(0, 4.6, 0), components=[particles(colour=(0.6, 0.9, 1.0, 1))])]
               + station_parts(k))


def belt(name, a, b, width):
    (x0, z0), (x1, z1) = a, b
    cx, cz = (x0 + x1) / 2.0, (z0 + z1) / 2.0
    lx, lz = abs(x1 - x0) + width, abs(z1 - z0) + width
    return obj(name, children=[ibox("Belt", (cx, 0.25, cz), (lx, 0.5, lz), "Belt"),
                               ibox("Edge", (cx, 0.52, cz), (lx + 0.1, 0.04, lz + 0.1) if False else (lx, 0.04, lz),
                                    "BeltEdge", active=None)])


def stages():
    """"All_L": one stage per level; child 0 its belts, child 1 the end of the line."""
    out, pts, w = [], path_points(), L["belt_width"]
    for k in range(1, L["rows"] + 1):
        mine = [(x, z) for lv, x, z in pts if lv == k]
        i0 = next(i for i, p in enumerate(pts) if p[0] == k)
        prev = (pts[i0 - 1][1], pts[i0 - 1][2]) if i0 > 0 else None
        segs = ([(prev, mine[0])] if prev else []) + list(zip(mine, mine[1:]))
        belts = obj("Belts", children=[belt(f"Segment{n}", a, b, w) for n, (a, b) in enumerate(segs)])
        ex, ez = mine[-1]
        end = obj("LevelEnd", pos=(ex, 0, ez), components=[particles(colour=(1.0, 0.7, 0.1, 1))], children=[
            ibox("Sign", (0, 2.8, 0), (0.3, 1.0, 2.2), "Marigold"),
            ibox("Post", (0, 1.4, 0), (0.3, 2.8, 0.3), "SteelDark"),
            obj("Sound", pos=(0, 1, 0))])
        floor = ibox("Floor", ((L["left_x"] + L["right_x"]) / 2.0, 0.02, row_z(k)),
                     (L["right_x"] - L["left_x"] + 6, 0.04, L["row_spacing"] - 0.4), "FloorDark")
        out.append(obj(f"Level{k}", children=[belts, end, floor]))
    return obj("All_L", tag="All_L", children=out)


def move_points():
    return obj("AllMovePoint", tag="AllMovePoint",
               children=[point(f"Point{i}", (x, L["belt_y"], z)) for i, (lv, x, z) in enumerate(path_points())])


def machines():
    return obj("Machines", children=[obj(f"Station{k}", children=[slot(k, j) for j in range(1, 5)])
                                     for k in range(1, L["rows"] + 1)])


# ---------------------------------------------------------------------------------------------------
# Buildable kinds

def kind_child(root, shape, i, pos):
    n = f"{root}{i}"
    if shape == "trees":
        return obj(n, pos=pos, children=[obj(f"Tree{t + 1}", pos=(3.0 * t - 4.5, 0, 0), children=[
            ibox("Crown", (0, 2.2, 0), (2.2, 2.6, 2.2), "Tree", mesh="Sphere"),
            ibox("Stem", (0, 0.6, 0), (0.4, 1.2, 0.4), "Trunk")]) for t in range(4)])
    if shape == "parking":
        return obj(n, pos=pos, children=[ibox(f"Line{b}", (3.0 * b - 6.0, 0.05, 0), (0.15, 0.04, 4.4), "Paint")
                                         for b in range(5)])
    if shape == "stall":
        return obj(n, pos=pos, children=[ibox("Counter", (0, 0.5, 0), (1.6, 1.0, 1.0), "Crate"),
                                         ibox("Roof", (0, 2.3, 0), (2.2, 0.12, 1.6), "Awning"),
                                         ibox("Pole", (0.9, 1.2, 0), (0.12, 2.2, 0.12), "Wood"),
                                         ibox("Flowers", (0, 1.1, 0), (1.2, 0.2, 0.5), "Marigold")])
    if shape == "cushion":
        return obj(n, pos=pos, children=[ibox("Box", (0, 0.35, 0), (2.0, 0.7, 1.2), "Crate"),
                                         ibox("Cushion", (0, 0.8, 0), (1.8, 0.2, 1.0), "Cushion")])
    if shape == "plus":
        return obj(n, pos=pos, children=[ibox("H", (0, 0.12, 0), (1.4, 0.08, 0.4), "PadMark"),
                                         ibox("V", (0, 0.12, 0), (0.4, 0.08, 1.4), "PadMark")])
    raise ValueError(shape)


def kinds():
    roots = []
    for root, count, (ox, oz), (dx, dz), per_row, shape in map2.KINDS:
        roots.append(obj(root, children=[kind_child(root, shape, i + 1, (ox + dx * (i % per_row), 0, oz + dz * (i // per_row)))
                                         for i in range(count)]))
    return obj("Buildings", children=roots)


def rooms():
    out = []
    for name, (cx, cz), (sx, sz), floor, sign in map2.ROOMS:
        out.append(obj(name, children=[
            ibox("Floor", (cx, 0.03, cz), (sx, 0.06, sz), floor),
            ibox("WallBack", (cx, 0.7, cz + sz / 2), (sx, 1.4, 0.3), "Wall"),
            ibox("WallRight", (cx + sx / 2, 0.7, cz), (0.3, 1.4, sz), "Wall"),
            ibox("Canopy", (cx, 3.2, cz), (sx, 0.12, sz), sign),
            ibox("Sign", (cx - sx / 2 + 2.0, 1.8, cz + sz / 2), (3.0, 0.8, 0.2), "Sign")]))
    return obj("Rooms", children=out)


def ground():
    return obj("Ground", children=[ibox(name, (cx, -0.1 + 0.01 * n, cz), (sx, 0.2, sz), m)
                                   for n, (name, (cx, cz), (sx, sz), m) in enumerate(map2.GROUND)])


def truck():
    x, y, z = map2.TRUCK_POS
    return obj("Truck", pos=(x, y, z), components=[
        {"type": "StateAnimator", "fields": {"controller": {"asset": "Anims/Truck"}}}, {"type": "TruckAnim"}],
        children=[obj("Body", children=[
            ibox("Cab", (0, 1.5, 4.0), (2.6, 2.4, 2.2), "TruckCab"),
            ibox("Box", (0, 1.9, -0.5), (2.8, 3.2, 6.4), "TruckBox"),
            ibox("WheelsFront", (0, 0.5, 3.8), (2.9, 1.0, 1.0), "Tyre"),
            ibox("WheelsBack", (0, 0.5, -2.3), (2.9, 1.0, 1.0), "Tyre")])])


def helicopter():
    x, y, z = map2.HELICOPTER_POS
    anim = lambda path: {"type": "StateAnimator", "fields": {"controller": {"asset": path}}}  # noqa: E731
    comps = [{"type": "VIPTuhao", "fields": {
        "Helicopter": {"ref": "HelicopterVIP/Helicopter"}, "FanEffect01": {"ref": "HelicopterVIP/Helicopter/FanEffect01"},
        "FanEffect02": {"ref": "HelicopterVIP/Helicopter/FanEffect02"}, "MagicEffect": {"ref": "HelicopterVIP/MagicEffect"},
        "copterPos": vec(*map2.COPTER_POS), "copterRot": vec(*map2.COPTER_ROT)}}]
    return obj("HelicopterVIP", pos=(x, y, z), components=comps, children=[
        ibox("Pad", (0, 0.02, 0), (10.0, 0.04, 8.0), "Asphalt"),
        ibox("H", (0, 0.05, 0), (3.0, 0.05, 0.6), "PadMark"),
        obj("MagicEffect", active=False, components=[particles(loop=True, colour=(1.0, 0.9, 0.3, 1))]),
        obj("Helicopter", pos=map2.COPTER_POS, rot=map2.COPTER_ROT, active=False,
            components=[anim("Anims/Helicopter")], children=[
                obj("fj", components=[anim("Anims/HelicopterCraft")], children=[
                    box("Body", (0, 1.5, 0), (2.4, 2.2, 4.6), "Factory/Heli"),
                    box("Tail", (0, 1.9, -4.0), (0.5, 0.5, 4.0), "Factory/Heli"),
                    obj("Rotor", pos=(0, 2.8, 0), children=[box("Blade", (0, 0, 0), (9.0, 0.1, 0.5), "Factory/SteelDark")])]),
                obj("FanEffect01", pos=(0, 3.0, 0), components=[particles(loop=True)]),
                obj("FanEffect02", pos=(0, 2.0, -5.5), components=[particles(loop=True)])])])


def camera():
    cam = map2.CAMERA
    ccz, csz = -0.140869, 0.364061
    x0, x1 = cam["bounds_x"]
    sz = (x1 - x0) / csz
    px = (x0 + x1) / 2.0 - ccz * sz
    steps = [{"center": -(z0 + z1) / 2.0, "size": z1 - z0} for z0, z1 in cam["bounds_z"]]
    lo, hi = cam["zoom"]
    reach = cam["height"] / math.tan(math.radians(cam["pitch"]))
    yaw = math.radians(cam["yaw"])
    start = (cam["look_at"][0] - reach * math.sin(yaw), cam["height"], cam["look_at"][1] - reach * math.cos(yaw))
    return [obj("Main Camera", tag="MainCamera", pos=start, rot=(cam["pitch"], cam["yaw"], 0), components=[
                {"type": "Camera", "fields": {"orthographic": True, "orthographicSize": cam["size"],
                                              "nearClipPlane": 1.0, "farClipPlane": 1000.0}},
                {"type": "PinchZoom", "fields": {"zoom": cam["size"], "minZoom": lo, "maxZoom": hi, "wheelStep": 0.2}},
                {"type": "DragPan", "fields": {"dragThreshold": 12.0}}]),
            obj("AudioListener", oid="listener"),
            obj("CameraCtrl", pos=(px, 0, 0), rot=(0, 90, 0), scale=(1, 1, sz), components=[
                {"type": "BoxCollider"},
                {"type": "CameraCtrlt", "fields": {"sizeList": steps, "StartPos": vec(*start), "MaxExtand": cam["max_extand"],
                                                   "AudioListener": {"ref": "@listener"}, "maxZoomSize": 40,
                                                   "jumpSpeed": cam["jump_speed"], "canTestBounds": False}}])]


# The scene set-up's kind roots, in field order (field name, root under "Buildings").
ENTRANCE_ROOTS = [("ParkAreaTree", "ParkAreaTree"), ("ParkAreaParking", "ParkAreaParking"),
                  ("EntranceProps", "EntranceProps"), ("IndiaLoungeFirstList", "IndiaLoungeFirst"),
                  ("IndiaLoungeSecondList", "IndiaLoungeSecond"), ("IndiaLoungeThirdList", "IndiaLoungeThird"),
                  ("IndiaLoungeFourthList", "IndiaLoungeFourth"), ("IndiaFirstLoungePlus", "IndiaFirstLoungePlus"),
                  ("IndiaSecondLoungePlus", "IndiaSecondLoungePlus"), ("IndiaThirdLoungePlus", "IndiaThirdLoungePlus"),
                  ("IndiaFourthLoungePlus", "IndiaFourthLoungePlus")]


def entrance_manager():
    pts = path_points()
    f = {"allIndiaMachine": [{"ref": f"Factory/Machines/Station{k}/{slot_id(k, j)}"}
                             for k in range(1, L["rows"] + 1) for j in range(1, 5)]}
    for k in range(1, L["rows"] + 1):
        f[f"Level{k}Points"] = [{"ref": f"Factory/AllMovePoint/Point{i}"} for i, p in enumerate(pts) if p[0] == k]
    f["allIndiaLevelEndEffect"] = [{"ref": f"Factory/All_L/Level{k}/LevelEnd"} for k in range(1, L["rows"] + 1)]
    f["allIndiaLevelEndSound"] = [{"ref": f"Factory/All_L/Level{k}/LevelEnd/Sound"} for k in range(1, L["rows"] + 1)]
    for field, root in ENTRANCE_ROOTS:
        f[field] = {"ref": f"Buildings/{root}"}
    x, z = pts[0][1], pts[0][2]
    return [obj("IndiaEntranceManager", components=[{"type": "IndiaEntranceManager", "fields": f}]),
            obj("CarPartManager", components=[{"type": "CarPartManager"}]),
            obj("CarPartCreate", components=[{"type": "CarPartCreate",
                                              "fields": {"vector3_carPart": vec(x, L["belt_y"], z)}}])]


# ---------------------------------------------------------------------------------------------------
# The route network

def car_park(net):
    cp = map2.CAR_PARK
    ox, oz = cp["origin"]
    levels = []
    for lv in range(1, cp["levels"] + 1):
        pts = [net.point(f"Space{s + 1}", (ox + cp["space_dx"] * s, 0, oz + cp["row_dz"] * (lv - 1)), [
            comp("TargetPoint"), comp("LinkSpawnAI", AutoGoAway=True),
            *spawner("indiarw", cp["workers_per_car"], 0.6, ["EntrMP"], delay=0.4, auto=False),
            counter("CarPark")], rot=(0, 180, 0)) for s in range(cp["spaces"])]
        # the route ids: ParkLV1MP..ParkLV5MP, then ParkLV6..ParkLV10 (as on the first map)
        levels.append(net.group(f"ParkLV{lv}MP" if lv <= 5 else f"ParkLV{lv}", pts, nexts=["CarExit"]))
    return net.group("ParkPD", [], area=True, angry="CarExit", children=levels,
                     extra=[comp("LvUpTargetGroups", TargetGroupType="CarPark")])


def entrances(net):
    q = map2.ENTRANCE_QUEUE
    root = next(k for k in map2.KINDS if k[0] == "EntranceProps")
    (ox, oz), dz = root[2], root[3][1]
    gates = [net.point(f"Entrance{n + 1}", (ox + q["head_dx"], 0, oz + dz * n), [
        queue(301 + n, q["places"], q["interval"], q["limit"], "XN"), selector(q["work_time"]),
        progress(301 + n, q["work_time"]), counter(f"Entrance{n + 1}"), comp("ActionEffectAngry")])
        for n in range(root[1])]
    return net.group("EntrMP", gates, nexts=["Factory"], angry="ExitMP2",
                     extra=[comp("LvUpTargets", TargetType="Entrance", Index=0)])


LOUNGES = ["Lounge1", "Lounge2", "Lounge3", "Lounge4"]


def factory(net):
    q = map2.STATION_QUEUE
    groups, reveal = [], []
    # one group per station holding its four lines' work points (see the first map's factory)
    for k in range(1, L["rows"] + 1):
        points = []
        for j in range(1, 5):
            sid = slot_id(k, j)
            points.append(net.point("Work", (slot_x(k, j), 0, row_z(k) + q["work_dz"]), [
                queue(k, q["places"], q["interval"], q["limit"], "ZN"),
                selector(1.0, waiting=map2.STATION_WAIT),
                comp("ActionAnimMachine", AnimMachine={"ref": f"Factory/Machines/Station{k}/{sid}"}),
                progress(k, 1.0), counter(sid), comp("ActionEffectAngry")], oid=f"work_{sid}"))
        groups.append(net.group(f"Machine0{k}", points, nexts=["Factory"] + [f"{r}Entr" for r in LOUNGES] + ["ExitMP"],
                                angry="ExitMP"))
        reveal.append(obj(f"Station{k}", components=[comp("LvUpMachineTargets", MachineID=k, LvUpShowTargets=[
            ref(f"work_{slot_id(k, j)}") for j in range(1, 5)])]))
    return net.group("Factory", [], area=True, angry="ExitMP", children=groups), obj("StationTargets", children=reveal)


def lounges(net):
    out, rq = [], map2.ROOM_QUEUE
    kinds = {k[0]: k for k in map2.KINDS}
    roots = ["IndiaLoungeFirst", "IndiaLoungeSecond", "IndiaLoungeThird", "IndiaLoungeFourth"]
    for n, (target, kind) in enumerate(zip(LOUNGES, roots), 1):
        _, count, (ox, oz), (dx, dz), per_row, _ = kinds[kind]
        (cx, cz), (sx, sz) = map2.ROOMS[n - 1][1], map2.ROOMS[n - 1][2]
        entr = net.point("Door", (cx - sx / 2 - 1.0, 0, cz), [
            queue(100 + n, rq["places"], rq["interval"], rq["limit"], "XN"), selector(0.5)])
        # the lounge counts its taken boxes itself: the counter sits on the seats' parent
        seats = [net.point(f"Seat{i + 1}", (ox + dx * (i % per_row), 0, oz + dz * (i // per_row) - 0.8), [
            comp("TargetPoint"), selector(map2.LOUNGE_TIME), progress(100 + n, map2.LOUNGE_TIME),
            counter(f"RestRoom{n}")]) for i in range(count)]
        exitp = net.point("Door", (cx + sx / 2 + 1.0, 0, cz), [comp("TargetPoint"), selector(0.0)])
        # the lounge's door, boxes and way out open with its first box
        reveal = [comp("LvUpTargets", TargetType="RestRoom", Index=n)]
        out.append(net.group(f"{target}Entr", [entr], nexts=[target], angry="ExitMP", extra=reveal))
        out.append(net.group(target, seats, nexts=[f"{target}Exit"], angry="ExitMP",
                             extra=[comp("OccupyTargetCounter", AICounterType=f"RestRoom{n}")] + reveal))
        out.append(net.group(f"{target}Exit", [exitp], nexts=["Factory", "ExitMP"], angry="ExitMP", extra=reveal))
    return out


def exits(net):
    pts = [net.point(f"Gate{i + 1}", (x, 0, z), [comp("TargetPoint"), comp("LinkDestroy", DelayTime=0.3)])
           for i, (x, z) in enumerate(map2.EXITS)]
    car = [net.point("Road", (map2.CAR_EXIT[0], 0, map2.CAR_EXIT[1]), [comp("TargetPoint"), comp("LinkDestroy", DelayTime=0.2)])]
    turned = [net.point(f"Gate{i + 1}", (x, 0, z), [comp("TargetPoint"), comp("LinkDestroy", DelayTime=0.3)])
              for i, (x, z) in enumerate(map2.TURNED_AWAY_EXITS)]
    return [net.group("ExitMP", pts), net.group("ExitMP2", turned), net.group("CarExit", car)]


def vip(net):
    x, z = map2.VIP_WAIT_POINT
    wait = net.point("Wait", (x, 0, z), [comp("TargetPoint"), selector(1000000000.0),
                                         comp("ActionMessage", ReachTriger=True, ReachMessage="vipreach", ReachContent="")])
    hx, _, hz = map2.HELICOPTER_POS
    pad = net.point("Pad", (hx, 0, hz - 5.0), [comp("TargetPoint"), comp("LinkDestroy", DelayTime=0.3)])
    return [net.group("PassengerVipEntr", [wait], nexts=["PassengerVipExit"], angry="PassengerVipExit"),
            net.group("PassengerVipExit", [pad])]


def spawners():
    cx, cz = map2.CAR_SPAWNER
    wx, wz = map2.WALK_IN_SPAWNER
    tx, tz = map2.TEMP_WORKER_SPAWNER
    hx, _, hz = map2.HELICOPTER_POS
    cars = lambda kind: spawner(kind, -1, map2.CAR_SPAWN_TIME, ["ParkPD", "CarExit"], monitor=["ParkPD"],  # noqa: E731
                                extra=[comp("ActionCarPoolAuto", carParkLvUpType="CarSpawnTime")])
    return obj("Spawners", children=[
        obj("NormalCars", pos=(cx, 0, cz), components=cars("Car")),
        obj("GuideCars", pos=(cx, 0, cz), components=cars("CarGuid")),
        obj("People", children=[
            obj("WalkIn", pos=(wx, 0, wz), components=spawner(
                "indiarw", -1, map2.WALK_IN_TIME, ["EntrMP"], monitor=["EntrMP"],
                extra=[comp("ActionCarPoolAuto", carParkLvUpType="PassengerSpawnTime")])),
            obj("TempWorkers", pos=(tx, 0, tz), components=spawner(
                "Passenger2", 0, 2.0, ["Factory", "ExitMP"], extra=[comp("ActionTempWorker")]))]),
        obj("Vip", pos=(hx, 0, hz - 4.0), components=spawner("PassengerVip", 0, 1.0, ["PassengerVipEntr", "PassengerVipExit"]))])


def coin_offer():
    """The coin offer's world object, shown while the offer runs (beside the VIP's waiting point)."""
    x, z = map2.VIP_WAIT_POINT
    return obj("CoinOffer", pos=(x - 4.0, 0, z), active=False, children=[
        ibox("Chest", (0, 0.6, 0), (2.0, 1.2, 1.4), "Wood"),
        ibox("Coins", (0, 1.35, 0), (1.8, 0.3, 1.2), "PadMark")])


def network():
    net = Net()
    factory_area, targets = factory(net)
    groups = [car_park(net), entrances(net), factory_area] + lounges(net) + exits(net) + vip(net)
    return [without_pending(o) for o in
            [obj("Routes", components=[comp("TargetGroupManager")], children=groups), targets, spawners()]]


def generated_objects():
    return camera() + [ground(), obj("Factory", children=[stages(), move_points(), machines(),
                                                            obj("IndiaCarList", tag="IndiaCarList"), truck()]),
                       kinds(), rooms(), helicopter(), coin_offer()] + entrance_manager() + network()


# ---------------------------------------------------------------------------------------------------
# The tuk-tuk body: child 0 the bare frame, children 1..9 the parts the stations add (station 7
# paints child 4, the canopy).

BODY_PARTS = [
    ("Frame", (0, -0.2, 0), (1.2, 0.2, 2.6), "Chassis", True),
    ("Chassis", (0, -0.15, 0), (1.4, 0.3, 2.8), "Chassis", False),
    ("Shell", (0, 0.35, -0.3), (1.4, 0.9, 2.0), "Shell", False),
    ("Seats", (0, 0.45, -0.5), (1.1, 0.35, 0.8), "Seat", False),
    ("Canopy", (0, 1.15, -0.2), (1.5, 0.15, 2.3), "Canopy", False),
    ("WheelFront", (0, -0.3, 1.2), (0.25, 0.6, 0.6), "Tyre", False),
    ("WheelsBack", (0, -0.3, -0.9), (1.6, 0.6, 0.6), "Tyre", False),
    ("Windshield", (0, 0.8, 0.75), (1.2, 0.6, 0.08), "Glass", False),
    ("Headlamp", (0, 0.3, 1.25), (0.3, 0.3, 0.15), "Lamp", False),
    ("Handlebar", (0, 0.7, 0.9), (0.9, 0.08, 0.08), "Chrome", False),
]


def body_template():
    kids = [ibox(n, p, s, m, active=None if on else False) for n, p, s, m, on in BODY_PARTS]
    return {"objects": [obj("India_Prefab", components=[{"type": "AssemblyMove"}], children=kids)]}


# ---------------------------------------------------------------------------------------------------
# Station clips: pause for the worker, the part events of the station, the effect and the end.

def ev(t, fn, **arg):
    e = {"t": float(t), "fn": fn}
    e.update(arg)
    return e


def press_curve(path, top, low, t0, t1):
    return {"path": path, "property": "localPosition",
            "keys": [{"t": 0.0, "v": vec(*top)}, {"t": t0, "v": vec(*top)}, {"t": (t0 + t1) / 2.0, "v": vec(*low)},
                     {"t": t1, "v": vec(*top)}]}


def station_clip(k, j):
    T, P, y = map2.CLIP_LENGTH, map2.PAUSE_AT, L["belt_y"]
    steps = {
        1: [ev(0.0, "SoundFirstPush"), ev(0.05, "CarMoveX", float=slot_x(1, j)), ev(P + 0.1, "SoundFirstPress"),
            ev(P + 0.2, "ShowOtherParts")],
        2: [ev(P + 0.05, "ShowOrHideTime1"), ev(P + 0.1, "CarMoveY", float=y + 0.3), ev(P + 0.3, "ShowOrHideTime2"),
            ev(P + 0.5, "ShowOrHideTime3"), ev(P + 0.55, "ShowOrHideTime4"), ev(P + 0.6, "ShowOtherPartsTmp"),
            ev(T - 0.3, "CarMoveY", float=y)],
        3: [ev(P + 0.05, "ShowOrHideTmp"), ev(P + 0.5, "ShowOrHide_M")],
        4: [ev(P + 0.05, "ShowOrHideTest1"), ev(P + 0.35, "ShowOrHideTest2"), ev(P + 0.45, "ShowOrHide_M")],
        5: [ev(P + 0.05, "ShowOrHidetmp2"), ev(P + 0.3, "ShowTmp"), ev(P + 0.4, "ShowOrHidetmp"),
            ev(P + 0.5, "ShowOrHide_M"), ev(P + 0.55, "ShowOrHidetmp7")],
        6: [ev(P + 0.05, "ShowOrHidetmp2"), ev(P + 0.3, "ShowTmpSixth"), ev(P + 0.4, "ShowOrHidetmp"),
            ev(P + 0.5, "ShowOrHide_M"), ev(P + 0.55, "ShowOrHidetmp7")],
        7: [ev(0.1, "SoundSeventhPaint"), ev(P + 0.05, "ChangeParticleColor")],
        8: [],
        9: [],
    }[k]
    events = [ev(P, "PauseMachineAnim")] + steps + ([ev(P + 0.02, "SoundElse")] if k not in (1, 7) else [])
    events += [ev(P + 0.6, "NPCEffectController")] + ([ev(P + 0.65, "EffectController")] if k <= 7 else [])
    events += [ev(T, "End")]
    curves = []
    if k in (1, 8, 9):
        curves = [press_curve("Press", (0, 3.6, 0), (0, 2.4, 0), P, T - 0.2)]
    bone = {2: "Bone008", 3: "Bone026", 4: "Bone028"}.get(k)
    if bone:
        curves = [press_curve(bone, (0, 3.4, 0), (0, 2.8, 0), P, T - 0.2)]
    events.sort(key=lambda e: e["t"])
    return {"name": CLIP_NAMES[k], "length": float(T), "wrap": "Once", "curves": curves, "events": events}


# ---------------------------------------------------------------------------------------------------
# Files

OVERLAY = CONTENT / "scenes" / "overlay" / f"{map2.SCENE}.json"


def scene_text(doc):
    objs = doc["objects"]
    lines = ["{ \"objects\": ["] + ["  " + dump(o, 2) + ("," if i + 1 < len(objs) else "") for i, o in enumerate(objs)]
    return "\n".join(lines + ["] }"]) + "\n"


def scene():
    out = []
    for e in json.loads(OVERLAY.read_text(encoding="utf-8"))["objects"]:
        out += guide.decorate_map2(generated_objects(), L, slot_x, row_z) if e.get("generated") else [e]
    return {"objects": out}


def outputs():
    files = {CONTENT / "scenes" / f"{map2.SCENE}.json": scene_text(scene()),
             CONTENT / "Prefab2" / "India_Prefab.json": scene_text(body_template())}
    for k in range(1, L["rows"] + 1):
        for j in (range(1, 5) if k == 1 else [1]):
            files[CONTENT / (clip_path(k, j) + ".clip.json")] = dump(station_clip(k, j)) + "\n"
    for name, (r, g, b) in sorted(map2.MATERIALS.items()):
        files[CONTENT / "Materials" / "India" / f"{name}.mat.json"] = flat_dump({"color": vec(r, g, b, 1)}) + "\n"
    saved = routes.map1.AGENT_VISITS
    routes.map1.AGENT_VISITS = dict(saved, **map2.AGENT_VISITS)
    try:
        for kind, skins in map2.PEOPLE.items():
            for n, (shirt, trousers) in enumerate(skins, 1):
                t, m = assets.person_template(kind, n, shirt, trousers)
                files[CONTENT / f"Prefabs/AI/{kind}{n}.json"] = scene_text(t)
                for mname, (r, g, b) in m.items():
                    files[CONTENT / "Materials" / "AI" / f"{mname}.mat.json"] = flat_dump({"color": vec(r, g, b, 1)}) + "\n"
    finally:
        routes.map1.AGENT_VISITS = saved
    return files
