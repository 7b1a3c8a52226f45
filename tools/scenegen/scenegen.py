#!/usr/bin/env python3
"""Writes the first map's scene, car body template, station clips and materials from its recipe.

    tools/scenegen/scenegen.py           rewrite the generated content files
    tools/scenegen/scenegen.py --check   exit 1 when a checked-in file differs from the recipe

The layout numbers are in map1.py; this file holds the rules that turn them into objects in the
engine's scene format. Hand-placed objects live in content/scenes/overlay/GameScene.json: its
entry { "generated": true } marks where the generated objects go (everything before it is created
first, everything after it last).
"""

import argparse
import json
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
CONTENT = ROOT / "content"
sys.dont_write_bytecode = True
sys.path.insert(0, str(HERE))

import map1  # noqa: E402

from scenegen_base import WIDTH, box, cyl, dump, flat_dump, mat, obj, particles, point, renderer, vec  # noqa: E402,F401
import assets  # noqa: E402
import routes  # noqa: E402
import map2gen  # noqa: E402
import guide  # noqa: E402

# ---------------------------------------------------------------------------------------------------
# The car line

L = map1.LINE


def row_z(k):
    return L["first_row_z"] - L["row_spacing"] * (k - 1)


def row_dir(k):
    return 1.0 if k % 2 == 1 else -1.0


def slot_x(k, j):
    cols = L["slot_x"] if row_dir(k) > 0 else list(reversed(L["slot_x"]))
    return cols[j - 1]


def path_points():
    """Every path point as (level, x, z), in path order."""
    pts = [(1, x, z) for x, z in L["lead_in"]]
    for k in range(1, L["rows"] + 1):
        z = row_z(k)
        a, b = (L["left_x"], L["right_x"]) if row_dir(k) > 0 else (L["right_x"], L["left_x"])
        pts += [(k, a, z), (k, (a + b) / 2.0, z), (k, b, z)]
    pts += [(L["rows"], x, z) for x, z in L["lead_out"]]
    return pts


def slot_id(k, j):
    return f"Machine{k}_{j}"


# Named parts of each station that its clip events show and hide (paths from the slot object),
# with the look of each: (path, pos in the slot's frame, size, material, starts active).
# The slot's frame: +Z along the belt, +X to the belt's right, origin on the floor under the trigger.
STATION_PARTS = {
    1: [("Press", (0, 4.2, 0), (3.0, 0.6, 2.4), "SteelDark", True)],
    2: [("G", (2.6, 1.6, 0), (1.0, 1.8, 3.4), "CarPrimer", True),
        ("Bone008", (0, 4.0, 0), None, None, True),
        ("Bone008/Car_Prefab1", (0, -1.0, 0), (2.0, 1.0, 4.0), "CarPrimer", False),
        ("Bone008/Car_Prefab1 (1)", (0, -0.6, 0), (2.1, 0.5, 4.1), "CarFrame", True)],
    3: [("Bone028", (0, 4.0, 0), None, None, True),
        ("Bone028/Car_Prefab1", (0, -1.2, 0), (2.0, 0.9, 4.0), "CarPrimer", False)],
    4: [("G", (-2.6, 1.4, 0), (1.0, 1.4, 1.4), "CarSeat", True),
        ("Bone026", (0, 4.0, 0), None, None, True),
        ("Bone026/Bone020", (0, -1.4, 0), (1.6, 0.6, 1.6), "CarSeat", False)],
    5: [("Bone033", (2.6, 1.0, 0), (0.8, 0.8, 3.0), "Tyre", True),
        ("G_01", (-2.6, 1.0, 0), (0.8, 0.8, 3.0), "Tyre", False)],
    6: [("Bone058", (2.6, 1.6, 0), (1.2, 0.4, 2.6), "Glass", True),
        ("G_01", (-2.6, 1.6, 0), (1.2, 0.4, 2.6), "Glass", False)],
    7: [("Bone088", (2.2, 3.4, 0), (0.4, 0.4, 0.4), "SteelDark", True),
        ("Bone088/penqi", (0, -0.6, 0), None, None, True),
        ("Bone089", (-2.2, 3.4, 0), (0.4, 0.4, 0.4), "SteelDark", True),
        ("Bone089/penqi", (0, -0.6, 0), None, None, True)],
    8: [("Press", (0, 4.2, 0), (2.4, 0.5, 3.0), "SteelDark", True)],
    9: [("Press", (0, 4.2, 0), (2.4, 0.5, 3.0), "SteelDark", True)],
}

# Where each station's clip carries the car (SetParents_M), from station 2 on.
LIFT = "Lift"


def station_parts(k):
    """Children of a slot after its trigger point and effect: the gantry and the named parts."""
    kids = []
    frame = obj("Frame", children=[
        box("PillarL", (-2.0, 2.25, 0), (0.5, 4.5, 0.8), map1.STATION_MATERIAL.format(k=k)),
        box("PillarR", (2.0, 2.25, 0), (0.5, 4.5, 0.8), map1.STATION_MATERIAL.format(k=k)),
        box("Beam", (0, 4.75, 0), (4.5, 0.5, 1.2), map1.STATION_MATERIAL.format(k=k)),
        box("Panel", (-3.1, 1.0, -1.6), (1.2, 2.0, 1.0), "SteelDark"),
        box("Lamp", (-3.1, 2.2, -1.6), (0.4, 0.4, 0.4), "Green"),
    ])
    kids.append(frame)
    by_path = {}
    for path, pos, size, material, active in STATION_PARTS[k]:
        parent, _, name = path.rpartition("/")
        comps = [particles(colour=(1, 1, 1, 1))] if name == "penqi" else []
        o = obj(name, pos=pos, active=None if active else False, components=comps,
                children=[box("Mesh", (0, 0, 0), size, material)] if material else None)
        if parent:
            by_path[parent].setdefault("children", []).append(o)
        else:
            by_path[path] = o
            kids.append(o)
    kids.append(obj(LIFT))
    return kids


def slot(k, j):
    z = row_z(k)
    yaw = 90.0 if row_dir(k) > 0 else -90.0
    sid = slot_id(k, j)
    comps = [{"type": "ClipPlayer", "fields": {"clips": [{"asset": clip_path(k, j)}]}}]
    if "factory" in map1.LANDED:
        comps.append({"type": "MachineProperties", "fields": {"DetailMachineType": sid}})
        if k == 7:  # the paint shop draws the body colour from this list
            comps.append({"type": "RandomMaterial", "fields": {
                "RenderMaterialList": [mat(c) for c in map1.CAR_COLOURS]}})
    return obj(sid, pos=(slot_x(k, j), 0, z), rot=(0, yaw, 0), tag=f"machine{k}", components=comps,
               children=[obj("TriggerPoint", pos=(0, L["belt_y"], 0),
                             components=[particles(colour=(1.0, 0.9, 0.3, 1))]),
                         obj("Effect", pos=(0, 5.2, 0), components=[particles(colour=(0.6, 0.9, 1.0, 1))])]
               + station_parts(k))


def belt(name, a, b, width):
    (x0, z0), (x1, z1) = a, b
    cx, cz = (x0 + x1) / 2.0, (z0 + z1) / 2.0
    lx, lz = abs(x1 - x0) + width, abs(z1 - z0) + width
    return obj(name, children=[
        box("Belt", (cx, 0.3, cz), (lx, 0.6, lz), "Belt"),
        box("EdgeA", (cx - (0 if lx > lz else width / 2), 0.62, cz - (width / 2 if lx > lz else 0)),
            (lx if lx > lz else 0.15, 0.05, 0.15 if lx > lz else lz), "BeltEdge"),
        box("EdgeB", (cx + (0 if lx > lz else width / 2), 0.62, cz + (width / 2 if lx > lz else 0)),
            (lx if lx > lz else 0.15, 0.05, 0.15 if lx > lz else lz), "BeltEdge"),
    ])


def stages():
    """"All_L": one stage per level; child 0 the belt of its row, child 1 the end of the line
    (shown on the highest open stage only: the sale point with its effect and sound)."""
    out = []
    pts = path_points()
    w = L["belt_width"]
    for k in range(1, L["rows"] + 1):
        mine = [(x, z) for lv, x, z in pts if lv == k]
        i0 = next(i for i, p in enumerate(pts) if p[0] == k)
        prev = (pts[i0 - 1][1], pts[i0 - 1][2]) if i0 > 0 else None
        segs = ([(prev, mine[0])] if prev else []) + list(zip(mine, mine[1:]))
        belts = obj("Belts", children=[belt(f"Segment{n}", a, b, w) for n, (a, b) in enumerate(segs)])
        ex, ez = mine[-1] if k < L["rows"] else (L["lead_out"][-1][0], L["lead_out"][-1][1])
        end = obj("LevelEnd", pos=(ex, 0, ez), components=[particles(colour=(1.0, 0.85, 0.2, 1))], children=[
            box("Sign", (0, 3.2, 0), (0.3, 1.2, 2.6), "Green"),
            box("Post", (0, 1.6, 0), (0.3, 3.2, 0.3), "SteelDark"),
            obj("Sound", pos=(0, 1, 0)),
        ])
        zf = row_z(k)
        floor = box("Floor", ((L["left_x"] + L["right_x"]) / 2.0, 0.02, zf),
                    (L["right_x"] - L["left_x"] + 8, 0.04, L["row_spacing"] - 0.4), "FloorDark")
        out.append(obj(f"Level{k}", children=[belts, end, floor]))
    return obj("All_L", tag="All_L", children=out)


def move_points():
    kids = []
    for i, (lv, x, z) in enumerate(path_points()):
        kids.append(point(f"Point{i}", (x, L["belt_y"], z)))
    return obj("AllMovePoint", tag="AllMovePoint", children=kids)


def machines():
    return obj("Machines", children=[obj(f"Station{k}", children=[slot(k, j) for j in range(1, 5)])
                                     for k in range(1, L["rows"] + 1)])


# ---------------------------------------------------------------------------------------------------
# Buildable kinds

def kind_child(shape, i, pos, room=0):
    n = f"{shape.capitalize()}{i}"
    if shape == "wardrobe":
        n = map1.LOCKERS_PER_WARDROBE
        lockers = [obj(f"Locker{j + 1}", pos=(0.8 * (j - (n - 1) / 2.0), 0, 0),
                       components=[{"type": "ClipPlayer", "fields": {"clip": {"asset": "Anims/Rooms/OAndCWardrobe"}}}]
                       + ([{"type": "WardrobeBase"}] if "effects" in map1.LANDED else []),
                       children=[box("Case", (0, 1.0, 0), (0.75, 2.0, 0.7), "Locker"),
                                 obj("Door", pos=(-0.36, 1.0, -0.37),
                                     children=[box("Mesh", (0.36, 0, 0), (0.72, 1.9, 0.06), "Steel")])])
                   for j in range(n)]
        return obj(f"Wardrobe{i}", pos=pos, children=lockers)
    if shape == "blocker":
        return obj(f"Blocker{i}", pos=pos, children=[
            box("Barrier", (0, 0.6, 0), (0.6, 1.2, 6.0), "Blocker"),
            box("Stripe", (0, 1.25, 0), (0.65, 0.1, 6.0), "Paint")])
    if shape == "sofa":
        return obj(f"Sofa{i}", pos=pos, children=[
            box("Seat", (0, 0.35, 0), (2.4, 0.7, 1.1), "Sofa"),
            box("Back", (0, 0.9, 0.45), (2.4, 0.8, 0.25), "Sofa")])
    if shape == "plus":
        return obj(f"Plus{i}", pos=pos, children=[
            box("H", (0, 0.15, 0), (1.6, 0.1, 0.5), "PadMark"),
            box("V", (0, 0.15, 0), (0.5, 0.1, 1.6), "PadMark")])
    if shape == "treadmill":
        comps = [{"type": "ClipPlayer", "fields": {"clips": [{"asset": "Anims/Rooms/Fitness1"},
                                                             {"asset": "Anims/Rooms/Fitness2"}]}}]
        if "effects" in map1.LANDED:
            comps.append({"type": "FitnessRoomAnim",
                          "fields": {"FitnessAnimType": "First" if (i + room) % 2 else "Second"}})
        return obj(f"Apparatus{i}", pos=pos, components=comps,
            children=[box("Deck", (0, 0.25, 0), (1.2, 0.5, 2.4), "SteelDark"),
                      obj("Bar", pos=(0, 1.2, -1.0), children=[box("Mesh", (0, 0, 0), (1.2, 0.15, 0.15), "Mat")])])
    if shape == "parkblock":
        trees = [obj(f"Tree{t + 1}", pos=(-6.0 + 4.0 * t, 0, 0), children=[
            box("Crown", (0, 2.0, 0), (2.4, 2.4, 2.4), "Tree"), box("Stem", (0, 0.6, 0), (0.5, 1.2, 0.5), "Trunk")])
            for t in range(4)]
        return obj(f"Parking{i}", pos=pos, children=trees + [box("Fence", (0, 0.5, 2.8), (15.0, 1.0, 0.2), "Wood")])
    if shape == "parkopen":
        cp = map1.CAR_PARK
        lines = []
        for r in range(5):
            for b in range(cp["spaces"] + 1):
                lines.append(box(f"Line{r}_{b}", (cp["space_dx"] * (b - cp["spaces"] / 2.0), 0.05, 14.0 + cp["row_dz"] * r),
                                 (0.15, 0.04, 4.6), "Paint"))
        return obj(f"ParkOpen{i}", pos=pos, children=lines)
    raise ValueError(shape)


def kinds():
    roots = []
    for root, count, (ox, oz), (dx, dz), per_row, shape in map1.KINDS:
        kids = []
        for i in range(count):
            c, r = i % per_row, i // per_row
            kids.append(kind_child(shape, i + 1, (ox + dx * c, 0, oz + dz * r), room=1 if root.endswith("Second") else 0))
        roots.append(obj(root, children=kids))
    return obj("Buildings", children=roots)


def rooms():
    out = []
    for name, (cx, cz), (sx, sz), floor, sign in map1.ROOMS:
        out.append(obj(name, children=[
            box("Floor", (cx, 0.03, cz), (sx, 0.06, sz), floor),
            box("WallBack", (cx, 0.8, cz + sz / 2), (sx, 1.6, 0.3), "Wall"),
            box("WallLeft", (cx - sx / 2, 0.8, cz), (0.3, 1.6, sz), "Wall"),
            box("WallRight", (cx + sx / 2, 0.8, cz), (0.3, 1.6, sz), "Wall"),
            box("Sign", (cx - sx / 2 + 2.0, 2.0, cz + sz / 2), (3.0, 0.8, 0.2), sign),
        ]))
    return obj("Rooms", children=out)


def ground():
    return obj("Ground", children=[box(name, (cx, -0.1 + 0.01 * n, cz), (sx, 0.2, sz), m)
                                   for n, (name, (cx, cz), (sx, sz), m) in enumerate(map1.GROUND)])


def truck():
    x, y, z = map1.TRUCK_POS
    comps = [{"type": "StateAnimator", "fields": {"controller": {"asset": "Anims/Truck"}}}]
    if "factory" in map1.LANDED:
        comps.append({"type": "TruckAnim"})
    return obj("Truck", pos=(x, y, z), components=comps, children=[obj("Body", children=[
        box("Cab", (0, 1.6, 4.5), (2.8, 2.6, 2.4), "TruckCab"),
        box("Box", (0, 2.0, -0.5), (3.0, 3.4, 7.0), "TruckBox"),
        box("WheelsFront", (0, 0.5, 4.2), (3.1, 1.0, 1.0), "Tyre"),
        box("WheelsBack", (0, 0.5, -2.5), (3.1, 1.0, 1.0), "Tyre"),
    ])])


def helicopter():
    x, y, z = map1.HELICOPTER_POS
    anim = lambda path: {"type": "StateAnimator", "fields": {"controller": {"asset": path}}}  # noqa: E731
    comps = None
    if "effects" in map1.LANDED:
        comps = [{"type": "VIPTuhao", "fields": {
            "Helicopter": {"ref": "HelicopterVIP/Helicopter"}, "FanEffect01": {"ref": "HelicopterVIP/Helicopter/FanEffect01"},
            "FanEffect02": {"ref": "HelicopterVIP/Helicopter/FanEffect02"}, "MagicEffect": {"ref": "HelicopterVIP/MagicEffect"},
            "copterPos": vec(*map1.COPTER_POS), "copterRot": vec(*map1.COPTER_ROT)}}]
    return obj("HelicopterVIP", pos=(x, y, z), components=comps, children=[
        box("H1", (-1.5, 0.02, 0), (0.6, 0.05, 5.0), "PadMark"),
        box("H2", (1.5, 0.02, 0), (0.6, 0.05, 5.0), "PadMark"),
        box("H3", (0, 0.02, 0), (3.0, 0.05, 0.6), "PadMark"),
        obj("MagicEffect", active=False, components=[particles(loop=True, colour=(1.0, 0.9, 0.3, 1))],
            children=[box("Ring", (0, 0.1, 0), (7.0, 0.05, 7.0), "PadMark", mesh="Cylinder")]),
        obj("Helicopter", pos=map1.COPTER_POS, rot=map1.COPTER_ROT, active=False,
            components=[anim("Anims/Helicopter")], children=[
                obj("fj", components=[anim("Anims/HelicopterCraft")], children=[
                    box("Body", (0, 1.5, 0), (2.4, 2.2, 4.6), "Heli"),
                    box("Tail", (0, 1.9, -4.0), (0.5, 0.5, 4.0), "Heli"),
                    box("Skids", (0, 0.2, 0), (2.6, 0.2, 4.0), "SteelDark"),
                    obj("Rotor", pos=(0, 2.8, 0), children=[box("Blade", (0, 0, 0), (9.0, 0.1, 0.5), "SteelDark")]),
                ]),
                obj("FanEffect01", pos=(0, 3.0, 0), components=[particles(loop=True)]),
                obj("FanEffect02", pos=(0, 2.0, -5.5), components=[particles(loop=True)]),
            ]),
    ])


def balloon():
    x, y, z = map1.BALLOON_POS
    comps = [{"type": "BalloonEffect", "fields": {"Effect": {"ref": "BalloonEffect/Effect"}, "EffectTime": 3.0}}] \
        if "effects" in map1.LANDED else None
    return obj("BalloonEffect", pos=(x, y, z), components=comps, children=[
        obj("Effect", active=False, components=[particles(loop=True, colour=(1.0, 0.5, 0.7, 1))], children=[
            box("Ball", (0, 0, 0), (3.0, 3.6, 3.0), "Balloon", mesh="Sphere"),
            box("Basket", (0, -2.6, 0), (1.0, 0.8, 1.0), "Wood")])])


def poles():
    """A barrier pole beside each entrance gate; it swings open behind every worker let in."""
    ox, oz = map1.KINDS[1][2]
    dz = map1.KINDS[1][3][1]
    out = []
    for n in range(5):
        comps = [{"type": "PoleRotate", "fields": {"PoleRotateType_": "Left"}}] if "effects" in map1.LANDED else None
        out.append(obj(f"Pole{n + 1}", pos=(ox + 0.6, 0, oz + dz * n + 1.6), children=[
            box("Post", (0, 0.6, 0), (0.4, 1.2, 0.4), "SteelDark"),
            obj("Arm", pos=(0, 1.1, 0), components=comps,
                children=[box("Mesh", (0, 0, -1.5), (0.15, 0.15, 3.0), "Gate")])]))
    return obj("EntrancePoles", children=out)


def doors():
    """The wardrobe room's door and the barrier gate at the car park's side entrance."""
    return obj("Doors", children=[
        obj("WardrobeDoor", pos=(-48.0, 0, 22.0), rot=(0, 90, 0),
            components=[{"type": "ClipPlayer", "fields": {"clips": [{"asset": "Anims/Rooms/OAndCDoorChangeType"}]}}]
            + ([{"type": "WardrobeDoorAnim"}] if "effects" in map1.LANDED else []),
            children=[box("Frame", (0, 2.3, 0), (2.4, 0.3, 0.4), "Wall"),
                      obj("Leaf", pos=(-1.0, 0, 0), children=[box("Mesh", (1.0, 1.1, 0), (2.0, 2.2, 0.1), "Wood")])]),
        obj("SecondaryGate", pos=(-66.0, 0, 70.0),
            components=[{"type": "ClipPlayer", "fields": {"clips": [{"asset": "Anims/Rooms/zhamen"}]}}]
            + ([{"type": "SecondaryEntranceAnim"}] if "effects" in map1.LANDED else []),
            children=[box("Post", (0, 0.6, 0), (0.5, 1.2, 0.5), "Gate"),
                      obj("Arm", pos=(0, 1.1, 0), children=[box("Mesh", (0, 0, 3.0), (0.2, 0.2, 6.0), "Gate")])]),
    ])


def coin_offer():
    """The coin offer's world object, shown while the offer runs."""
    return obj("CoinOffer", pos=(6.0, 0, 68.0), active=False, children=[
        box("Chest", (0, 0.6, 0), (2.0, 1.2, 1.4), "Wood"),
        box("Coins", (0, 1.35, 0), (1.8, 0.3, 1.2), "PadMark")])


def car_list():
    return obj("CarList")


def camera():
    """The main camera with its zoom and drag, and the live camera's bounds object. The bounds box is
    the collider's local box turned a quarter about Y, so that its stepped local X runs along world Z
    and its fixed local Z (scaled) spans the map's width."""
    cam = map1.CAMERA
    ccz, csz = -0.140869, 0.364061           # the collider's fixed local centre and size on Z
    x0, x1 = cam["bounds_x"]
    sz = (x1 - x0) / csz
    px = (x0 + x1) / 2.0 - ccz * sz
    steps = [{"center": -(z0 + z1) / 2.0, "size": z1 - z0} for z0, z1 in cam["bounds_z"]]
    lo, hi = cam["zoom"]
    reach = cam["height"] / math.tan(math.radians(cam["pitch"]))
    yaw = math.radians(cam["yaw"])
    start = (cam["look_at"][0] - reach * math.sin(yaw), cam["height"], cam["look_at"][1] - reach * math.cos(yaw))
    out = [obj("Main Camera", tag="MainCamera", pos=start, rot=(cam["pitch"], cam["yaw"], 0), components=[
               {"type": "Camera", "fields": {"orthographic": True, "orthographicSize": cam["size"],
                                             "nearClipPlane": 1.0, "farClipPlane": 1000.0}},
               {"type": "PinchZoom", "fields": {"zoom": cam["size"], "minZoom": lo, "maxZoom": hi, "wheelStep": 0.2}},
               {"type": "DragPan", "fields": {"dragThreshold": 12.0}}]),
           obj("AudioListener", oid="listener")]
    if "camera" in map1.LANDED:
        out.append(obj("CameraCtrl", pos=(px, 0, 0), rot=(0, 90, 0), scale=(1, 1, sz), components=[
            {"type": "BoxCollider"},
            {"type": "CameraCtrlt", "fields": {"sizeList": steps, "StartPos": vec(*start), "MaxExtand": cam["max_extand"],
                                               "AudioListener": {"ref": "@listener"}, "maxZoomSize": 40,
                                               "jumpSpeed": cam["jump_speed"], "canTestBounds": False}}]))
    return out


# The scene set-up's kind roots (field name, object under "Buildings"), in field order.
ENTRANCE_ROOTS = ["WardrobeRoot", "Entrance", "LoungeFirst", "LoungeSecond", "LoungeThird", "ParkArea",
                  "ParkOpenArea", "firstFPlus", "secondFPlus", "firstLoungePlus", "secondLoungePlus",
                  "thirdLoungePlus", "FitnessRoomFirst", "FitnessRoomSecond"]


def entrance_manager():
    """The first map's scene set-up: the path points each level opens, the line ends, the 36 slots in
    station order, and the root of every buildable kind (their lists fill from the roots' children)."""
    pts = path_points()
    fields = {}
    for k in range(1, L["rows"] + 1):
        fields[f"levelPoint{k}"] = [{"ref": f"Factory/AllMovePoint/Point{i}"} for i, p in enumerate(pts) if p[0] == k]
    fields["allLevelEnd"] = [{"ref": f"Factory/All_L/Level{k}/LevelEnd"} for k in range(1, L["rows"] + 1)]
    fields["allLevelEndSound"] = [{"ref": f"Factory/All_L/Level{k}/LevelEnd/Sound"} for k in range(1, L["rows"] + 1)]
    fields["allMachineList"] = [{"ref": f"Factory/Machines/Station{k}/{slot_id(k, j)}"}
                                for k in range(1, L["rows"] + 1) for j in range(1, 5)]
    for root in ENTRANCE_ROOTS:
        fields[root] = {"ref": f"Buildings/{root}"}
    return obj("EntranceManager", components=[{"type": "EntranceManager", "fields": fields}])


def generated_objects():
    out = camera() + [ground(), obj("Factory", children=[stages(), move_points(), machines(), car_list(), truck()]),
           kinds(), rooms(), doors(), poles(), helicopter(), balloon(), coin_offer()]
    if "factory" in map1.LANDED:
        out.append(entrance_manager())
    if "agents" in map1.LANDED:
        out += routes.network()
    return out


# ---------------------------------------------------------------------------------------------------
# The car body template: child 0 the bare frame, children 1..8 the parts the stations add.

CAR_PARTS = [
    # name, pos, size, material, shown on a fresh body
    ("Frame", (0, -0.25, 0), (1.9, 0.3, 3.8), "CarFrame", True),
    ("Shell", (0, 0.1, 0), (2.0, 0.8, 4.0), "CarPrimer", False),
    ("Doors", (0, 0.15, 0.1), (2.1, 0.6, 1.8), "CarPrimer", False),
    ("Hood", (0, 0.55, 1.35), (1.8, 0.12, 1.2), "CarPrimer", False),
    ("Seats", (0, 0.6, -0.2), (1.4, 0.4, 1.0), "CarSeat", False),
    ("Roof", (0, 0.95, -0.3), (1.8, 0.12, 1.8), "CarPrimer", False),
    ("WheelsFront", (0, -0.3, 1.3), (2.2, 0.7, 0.7), "Tyre", False),
    ("WheelsBack", (0, -0.3, -1.3), (2.2, 0.7, 0.7), "Tyre", False),
    ("Trunk", (0, 0.55, -1.5), (1.8, 0.12, 0.9), "CarPrimer", False),
]


def car_template():
    kids = [box(n, p, s, m, active=None if on else False) for n, p, s, m, on in CAR_PARTS]
    comps = [{"type": "CarMove"}] if "factory" in map1.LANDED else None
    return {"objects": [obj("Car_Prefab1", components=comps, children=kids)]}


# ---------------------------------------------------------------------------------------------------
# Station clips. Every slot's clip player holds its station's clip by name; station 1 moves the
# car in world X, so its four slots each have their own copy of the clip.

CLIP_NAMES = {1: "jiqi_01Change_1", **{k: f"jiqi_0{k}_1" for k in range(2, 10)}}


def clip_path(k, j):
    return f"Clips/Machine/{CLIP_NAMES[k]}" + (f"_{j}" if k == 1 else "")


def ev(t, fn, **arg):
    e = {"t": float(t), "fn": fn}
    e.update(arg)
    return e


def press_curve(path, top, low, t0, t1):
    mid = (t0 + t1) / 2.0
    return {"path": path, "property": "localPosition",
            "keys": [{"t": 0.0, "v": vec(*top)}, {"t": t0, "v": vec(*top)}, {"t": mid, "v": vec(*low)},
                     {"t": t1, "v": vec(*top)}]}


def station_clip(k, j):
    T, P = map1.CLIP_LENGTH, map1.PAUSE_AT
    y = L["belt_y"]
    events, curves = [], []
    if k == 1:
        x = slot_x(1, j)
        events = [ev(0.0, "SoundFirstPush"), ev(0.05, "CarMove_M", float=x), ev(P, "PauseAnim_M"),
                  ev(P + 0.1, "SoundFirstPress"), ev(P + 0.2, "ShowOtherParts_M"),
                  ev(P + 0.3, "ShuaQi_M", asset="Materials/Factory/CarPrimer"), ev(P + 0.4, "EffectController"),
                  ev(T, "End_M")]
        curves = [press_curve("Press", (0, 4.2, 0), (0, 2.6, 0), P, T - 0.2)]
    else:
        common = [ev(0.0, "SetParents_M", object=LIFT), ev(0.02, "CarMoveX_M", float=0.0), ev(P, "PauseAnim_M")]
        # every part a clip hides is shown again by a later event or by the clip's own curve
        after = {
            2: [ev(P + 0.05, "ShowOrHideTime4"), ev(P + 0.3, "CarMoveX_tmp", float=0.0),
                ev(P + 0.4, "ShowOrHideTime3")],
            3: [ev(P + 0.05, "ShowOrHideTest1"), ev(P + 0.35, "ShowOrHideTest2"), ev(P + 0.4, "ShowOrHide_M"),
                ev(P + 0.45, "CheGaiZiMove_M", float=0.55)],
            4: [ev(P + 0.05, "ShowOrHideTmp"), ev(P + 0.5, "ShowOrHide_M")],
            5: [ev(P + 0.05, "ShowOrHidetmp"), ev(P + 0.3, "ShowOrHidetmp2"), ev(P + 0.5, "ShowOrHide_M")],
            6: [ev(P + 0.05, "ShowOrHidetmp"), ev(P + 0.3, "ShowOrHidetmp2"), ev(P + 0.5, "ShowOrHide_M")],
            7: [ev(0.1, "SoundSeventhPaint"), ev(0.12, "ChangeParticleColor"), ev(P + 0.15, "RenderPart")],
            8: [],
            9: [],
        }[k]
        sound = [ev(P + 0.02, "SoundElse")] if k != 7 else []
        effect = [ev(P + 0.6, "EffectController")] if k <= 7 else []
        events = common + sound + after + effect + [ev(T - 0.05, "CarMoveY_M", float=y), ev(T, "End_M")]
        if k in (1, 8, 9):
            curves = [press_curve("Press", (0, 4.2, 0), (0, 2.8, 0), P, T - 0.2)]
        bone = {2: "Bone008", 3: "Bone028", 4: "Bone026"}.get(k)
        if bone:
            curves = [press_curve(bone, (0, 4.0, 0), (0, 3.2, 0), P, T - 0.2)]
        if k == 4:
            curves.append({"path": "G", "property": "active", "keys": [{"t": 0.0, "v": True}]})
    events.sort(key=lambda e: e["t"])
    return {"name": CLIP_NAMES[k], "length": float(T), "wrap": "Once", "curves": curves, "events": events}


def clips():
    out = {}
    for k in range(1, L["rows"] + 1):
        for j in (range(1, 5) if k == 1 else [1]):
            out[CONTENT / (clip_path(k, j) + ".clip.json")] = station_clip(k, j)
    return out


# ---------------------------------------------------------------------------------------------------
# Files

OVERLAY = CONTENT / "scenes" / "overlay" / f"{map1.SCENE}.json"


def scene():
    overlay = json.loads(OVERLAY.read_text(encoding="utf-8"))
    out = []
    for e in overlay["objects"]:
        if e.get("generated"):
            out += guide.decorate_map1(generated_objects(), L, slot_x, row_z, map1.BALLOON_POS, map1.CAMERA)
        else:
            out.append(e)
    return {"objects": out}


def scene_text(doc):
    lines = ["{ \"objects\": ["]
    objs = doc["objects"]
    for i, o in enumerate(objs):
        lines.append("  " + dump(o, 2) + ("," if i + 1 < len(objs) else ""))
    lines.append("] }")
    return "\n".join(lines) + "\n"


def outputs():
    files = {CONTENT / "scenes" / f"{map1.SCENE}.json": scene_text(scene()),
             CONTENT / "Prefab2" / "Car_Prefab1.json": scene_text(car_template())}
    for path, c in clips().items():
        files[path] = dump(c) + "\n"
    for name, (r, g, b) in sorted(map1.MATERIALS.items()):
        files[CONTENT / "Materials" / "Factory" / f"{name}.mat.json"] = flat_dump({"color": vec(r, g, b, 1)}) + "\n"
    templates, anims, mats = assets.agent_files()
    for path, doc in templates.items():
        files[CONTENT / (path + ".json")] = scene_text(doc)
    flight, craft = assets.helicopter_animators()
    anims.update({"Anims/Truck.animator": assets.truck_animator(), "Anims/Helicopter.animator": flight,
                  "Anims/HelicopterCraft.animator": craft})
    anims.update({p + ".clip": c for p, c in assets.room_clips().items()})
    for path, doc in anims.items():
        files[CONTENT / (path + ".json")] = dump(doc) + "\n"
    for name, (r, g, b) in sorted(mats.items()):
        files[CONTENT / "Materials" / "AI" / f"{name}.mat.json"] = flat_dump({"color": vec(r, g, b, 1)}) + "\n"
    files.update(map2gen.outputs())  # the second map's files
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="only compare with the checked-in files")
    args = ap.parse_args()
    files = outputs()
    stale = [p for p, text in files.items() if not p.is_file() or p.read_text(encoding="utf-8") != text]
    if args.check:
        for p in stale:
            print(f"{p.relative_to(ROOT)} differs from tools/scenegen's recipe; run tools/scenegen/scenegen.py")
        return 1 if stale else 0
    for p in stale:
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text(files[p], encoding="utf-8")
        print(f"wrote {p.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
