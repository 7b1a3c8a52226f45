"""Agent templates, their animators, and the clips and animators of the factory's props."""

import map1
from scenegen_base import box, obj, vec, renderer

IDLES = ["daiji_01", "daiji_02", "daiji_03", "daiji_04", "daiji_05"]
PERSON_STATES = ["zou", *IDLES, "caozuo", "zuodaiji", "PAO_01"]


def k(t, v):
    return {"t": float(t), "v": v if isinstance(v, bool) else vec(*v)}


def rot_curve(path, keys):
    return {"path": path, "property": "localRotation", "keys": [k(t, v) for t, v in keys]}


def pos_curve(path, keys):
    return {"path": path, "property": "localPosition", "keys": [k(t, v) for t, v in keys]}


def clip(name, length, curves, wrap="Loop", events=None):
    c = {"name": name, "length": float(length), "wrap": wrap, "curves": curves}
    if events:
        c["events"] = events
    return c


def person_clip(state):
    """The pose loop of one animator state (limbs swing about their shoulder and hip pivots)."""
    if state in ("zou", "PAO_01"):
        a, T = (35, 0.6) if state == "zou" else (55, 0.4)
        sw = [(0, (a, 0, 0)), (T / 2, (-a, 0, 0)), (T, (a, 0, 0))]
        op = [(t, (-x, 0, 0)) for t, (x, _, _) in sw]
        return clip(state, T, [rot_curve("LegL", sw), rot_curve("LegR", op), rot_curve("Body/ArmL", op),
                               rot_curve("Body/ArmR", sw),
                               pos_curve("Body", [(0, (0, 0, 0)), (T / 4, (0, 0.06, 0)), (T / 2, (0, 0, 0)),
                                                  (3 * T / 4, (0, 0.06, 0)), (T, (0, 0, 0))])])
    if state == "caozuo":
        return clip(state, 0.8, [rot_curve("Body/ArmL", [(0, (-80, 0, 0)), (0.4, (-50, 0, 0)), (0.8, (-80, 0, 0))]),
                                 rot_curve("Body/ArmR", [(0, (-50, 0, 0)), (0.4, (-80, 0, 0)), (0.8, (-50, 0, 0))])])
    if state == "zuodaiji":
        return clip(state, 2.0, [pos_curve("Body", [(0, (0, -0.45, 0)), (2.0, (0, -0.45, 0))]),
                                 rot_curve("LegL", [(0, (-90, 0, 0)), (2.0, (-90, 0, 0))]),
                                 rot_curve("LegR", [(0, (-90, 0, 0)), (2.0, (-90, 0, 0))])])
    n = IDLES.index(state)
    tilt = [0, 8, -8, 4, -4][n]
    return clip(state, 2.0 + 0.3 * n, [
        rot_curve("Body", [(0, (0, 0, 0)), (1.0, (0, 0, tilt)), (2.0 + 0.3 * n, (0, 0, 0))]),
        rot_curve("LegL", [(0, (0, 0, 0))]), rot_curve("LegR", [(0, (0, 0, 0))]),
        rot_curve("Body/ArmL", [(0, (0, 0, 0))]), rot_curve("Body/ArmR", [(0, (0, 0, 0))])])


def person_animator():
    return {"name": "Person", "defaultState": "daiji_01",
            "states": [{"name": s, "clip": person_clip(s)} for s in PERSON_STATES]}


def person_template(kind, n, shirt, trousers):
    sm, tm = f"{kind}{n}Shirt", f"{kind}{n}Trousers"
    comps = [{"type": "StateAnimator", "fields": {"controller": {"asset": "Anims/AI/Person"}}}]
    if "agents" in map1.LANDED:
        fields = {"speed": map1.WALK_SPEED, "AIEnum": kind}
        visits = map1.AGENT_VISITS.get(kind)
        if visits:
            fields["CanReachMultipleTimes"] = [{"TargetGroupOrArea": g, "Count": c} for g, c in visits]
        comps = [{"type": "OxAILerp", "fields": fields}, {"type": "PlayerCtrl", "fields": {"ZouSpeed": 1.0}}] + comps
    return {"objects": [obj(f"{kind}{n}", components=comps, children=[
        obj("Body", children=[
            box("rrr", (0, 1.15, 0), (0.55, 0.7, 0.32), "AI/" + sm),
            box("Head", (0, 1.72, 0), (0.36, 0.36, 0.36), "AI/Skin", mesh="Sphere"),
            obj("ArmL", pos=(-0.36, 1.45, 0), children=[box("Mesh", (0, -0.3, 0), (0.16, 0.6, 0.16), "AI/" + sm)]),
            obj("ArmR", pos=(0.36, 1.45, 0), children=[box("Mesh", (0, -0.3, 0), (0.16, 0.6, 0.16), "AI/" + sm)]),
        ]),
        obj("LegL", pos=(-0.14, 0.8, 0), children=[box("Mesh", (0, -0.4, 0), (0.2, 0.8, 0.22), "AI/" + tm)]),
        obj("LegR", pos=(0.14, 0.8, 0), children=[box("Mesh", (0, -0.4, 0), (0.2, 0.8, 0.22), "AI/" + tm)]),
    ])]}, {sm: shirt, tm: trousers}


def car_clip():
    return clip("CarDrive", 0.5, [pos_curve("Body", [(0, (0, 0, 0)), (0.25, (0, 0.05, 0)), (0.5, (0, 0, 0))])])


def car_template(kind, n, colour):
    m = f"{kind}{n}Paint"
    comps = [{"type": "OxAILerp", "fields": {"speed": map1.CAR_SPEED, "AIEnum": kind}}] \
        if "agents" in map1.LANDED else None
    return {"objects": [obj(f"{kind}{n}", components=comps, children=[
        obj("Model", components=[{"type": "ClipPlayer", "fields": {"clip": {"asset": "Anims/AI/CarDrive"}}}],
            children=[
                obj("Body", children=[
                    box("Lower", (0, 0.65, 0), (1.9, 0.6, 4.2), "AI/" + m),
                    box("Cabin", (0, 1.2, -0.3), (1.7, 0.55, 2.2), "Factory/CarGlass"),
                ]),
                box("WheelsFront", (0, 0.35, 1.35), (2.0, 0.7, 0.7), "Factory/Tyre"),
                box("WheelsBack", (0, 0.35, -1.35), (2.0, 0.7, 0.7), "Factory/Tyre"),
            ]),
    ])]}, {m: colour}


def agent_files():
    """(templates by resource path, clips and animators by resource path, materials by name)."""
    templates, anims, mats = {}, {}, {"Skin": map1.SKIN_TONE}
    for kind, skins in map1.PEOPLE.items():
        for n, (shirt, trousers) in enumerate(skins, 1):
            t, m = person_template(kind, n, shirt, trousers)
            templates[f"Prefabs/AI/{kind}{n}"] = t
            mats.update(m)
    for kind, skins in map1.CARS.items():
        for n, colour in enumerate(skins, 1):
            t, m = car_template(kind, n, colour)
            templates[f"Prefabs/AI/{kind}{n}"] = t
            mats.update(m)
    anims["Anims/AI/Person.animator"] = person_animator()
    anims["Anims/AI/CarDrive.clip"] = car_clip()
    return templates, anims, mats


# --- props ---------------------------------------------------------------------------------------------

def truck_animator():
    back = pos_curve("Body", [(0, (0, 0, 0)), (1.0, (0, 0, 3.0)), (2.0, (0, 0, 3.0)), (3.0, (0, 0, 0))])
    return {"name": "Truck", "defaultState": "idle",
            "states": [{"name": "idle"}, {"name": "货车", "clip": clip("货车", 3.0, [back], wrap="Once")}],
            "transitions": [{"from": "货车", "to": "idle", "exitTime": 1.0}]}


def helicopter_animators():
    P0, R0 = map1.COPTER_POS, map1.COPTER_ROT
    arrive = clip("飞来", 5.0, [pos_curve("", [(0, P0), (5.0, (0, 4.0, 0))]),
                                rot_curve("", [(0, R0), (5.0, (0, -90, 0))])], wrap="Once")
    land = clip("降落", 1.5, [pos_curve("", [(0, (0, 4.0, 0)), (1.5, (0, 0, 0))]),
                              rot_curve("", [(0, (0, -90, 0))])], wrap="Once")
    away = clip("飞走", 8.0, [pos_curve("", [(0, (0, 0, 0)), (2.0, (0, 8.0, 0)), (8.0, (0, 40.0, -160.0))]),
                              rot_curve("", [(0, (0, -90, 0)), (2.0, (0, -90, -15))])], wrap="Once")
    flight = {"name": "Helicopter", "defaultState": "away",
              "parameters": [{"name": "ComeOn", "type": "bool"}, {"name": "Go", "type": "bool"}],
              "states": [{"name": "away"}, {"name": "飞来", "clip": arrive}, {"name": "降落", "clip": land},
                         {"name": "飞走", "clip": away}],
              "transitions": [{"from": "away", "to": "飞来", "conditions": [{"param": "ComeOn", "is": True}]},
                              {"from": "飞来", "to": "降落", "exitTime": 1.0},
                              {"from": "降落", "to": "飞走", "conditions": [{"param": "Go", "is": True}]},
                              {"from": "飞走", "to": "away", "conditions": [{"param": "Go", "is": False}]}]}
    spin = clip("spin", 0.3, [rot_curve("Rotor", [(0, (0, 0, 0)), (0.15, (0, 180, 0)), (0.3, (0, 360, 0))])])
    rest = clip("rest", 1.0, [rot_curve("Rotor", [(0, (0, 30, 0))])])
    craft = {"name": "HelicopterCraft", "defaultState": "spin",
             "parameters": [{"name": "Go", "type": "bool"}, {"name": "Down", "type": "bool"}],
             "states": [{"name": "spin", "clip": spin}, {"name": "rest", "clip": rest}],
             "transitions": [{"from": "spin", "to": "rest", "conditions": [{"param": "Down", "is": True}]},
                             {"from": "rest", "to": "spin", "conditions": [{"param": "Down", "is": False}]}]}
    return flight, craft


def room_clips():
    """Clips of the rooms' moving parts, by resource path."""
    door = [(0, (0, 0, 0)), (0.4, (0, -100, 0)), (1.2, (0, -100, 0)), (1.6, (0, 0, 0))]
    return {
        "Anims/Rooms/OAndCWardrobe": clip("OAndCWardrobe", 1.6, [rot_curve("Door", door)], wrap="Once"),
        "Anims/Rooms/OAndCDoorChangeType": clip("OAndCDoorChangeType", 1.6, [rot_curve("Leaf", door)], wrap="Once"),
        "Anims/Rooms/Fitness1": clip("Fitness1", 1.0, [pos_curve("Bar", [(0, (0, 1.2, -1.0)), (0.5, (0, 1.0, -1.0)),
                                                                        (1.0, (0, 1.2, -1.0))])], wrap="Loop"),
        "Anims/Rooms/Fitness2": clip("Fitness2", 1.2, [pos_curve("Bar", [(0, (0, 1.2, -1.0)), (0.6, (0, 1.5, -1.0)),
                                                                        (1.2, (0, 1.2, -1.0))])], wrap="Loop"),
        "Anims/Rooms/zhamen": clip("zhamen", 2.0, [rot_curve("Arm", [(0, (0, 0, 0)), (0.4, (0, 0, 80)),
                                                                     (1.6, (0, 0, 80)), (2.0, (0, 0, 0))])],
                                   wrap="Once"),
    }
