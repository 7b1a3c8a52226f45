"""The tutorial's world side of both maps and the building taps.

decorate(objects, map) adds, to a map's generated objects, a tap component (MachineClickByEasy)
with a collider on every building that has a screen, and the "Guide" object: the camera guide
(GuidManagerK2) with its jump points and arrows, the markers the tutorial's finger points at in
the world, and on the first map the tutorial's walker.
"""

import math

from scenegen_base import box, obj, vec

STATION_NAMES = ["底盘", "轮胎", "车身", "引擎", "内饰", "门窗", "涂装", "质量", "性能"]
# The second map's stations 3 and 4 are the engine and the frame.
STATION_NAMES_MAP2 = ["底盘", "轮胎", "引擎", "车架", "内饰", "门窗", "涂装", "质量", "性能"]


def collider(center, size):
    return {"type": "BoxCollider", "fields": {"center": vec(*center), "size": vec(*size)}}


def tap(speed_id, screen, upgrade=False, name=None, rest=None, gym=None):
    f = {"centernSpeedUpID": speed_id, "type3": screen, "isUpgradeCanvas": upgrade}
    if name is not None:
        f["dataName"] = name
    if rest is not None:
        f["restRoomNum"] = rest
    if gym is not None:
        f["gymRoomNum"] = gym
    return {"type": "MachineClickByEasy", "fields": f}


def find(objects, path):
    names = path.split("/")
    level = objects
    o = None
    for n in names:
        o = next((c for c in level if c.get("name") == n), None)
        if o is None:
            raise KeyError(path)
        level = o.get("children", [])
    return o


def add(objects, path, *components):
    o = find(objects, path)
    o.setdefault("components", []).extend(components)


def marker(name, finger, pos):
    return obj(name, pos=pos, components=[{"type": "FingerPointObj", "fields": {"fingerName": finger}}])


def arrow(name, pos):
    return obj(name, pos=pos, active=False, components=[{"type": "ISArrow"}], children=[
        box("Shaft", (0, 2.2, 0), (0.8, 3.0, 0.8), "Gate"),
        box("Head", (0, 0.4, 0), (2.0, 0.8, 2.0), "Gate")])


def guide_object(jumps, arrows, extra):
    """jumps: (name, pos) in the camera guide's order; arrows: (name, pos) JIQI, GENGYISHI, PARKLOT, ZHAKOU."""
    fields = {"camPosJumpList": [{"ref": f"Guide/JumpPoints/{n}"} for n, _ in jumps],
              "arrowPosArr": [{"ref": f"Guide/Arrows/{n}"} for n, _ in arrows]}
    fields.update(extra.get("fields", {}))
    return obj("Guide", components=[{"type": "GuidManagerK2", "fields": fields}], children=[
        obj("JumpPoints", children=[obj(n, pos=p) for n, p in jumps]),
        obj("Arrows", children=[arrow(n, p) for n, p in arrows])] + extra.get("children", []))


def walker(start, paths):
    """The figure and, beside it, its way points (which must not move with it)."""
    fields = {name: [{"ref": f"Guide/WalkerPaths/{name}/P{i}"} for i in range(len(pts))] for name, pts in paths.items()}
    figure = obj("GuideWalker", pos=start, components=[{"type": "MoveWorker", "fields": fields}], children=[
        box("Body", (0, 1.0, 0), (0.7, 1.4, 0.5), "Green"),
        box("Head", (0, 2.0, 0), (0.5, 0.5, 0.5), "Wood")])
    ways = obj("WalkerPaths", children=[obj(name, children=[obj(f"P{i}", pos=p) for i, p in enumerate(pts)])
                                        for name, pts in paths.items()])
    return [figure, ways]


def ground_under(point, pitch, yaw):
    """Where the camera's line of sight through a point in the air meets the ground: jumping there
    frames the point itself."""
    p, w = math.radians(pitch), math.radians(yaw)
    fwd = (math.sin(w) * math.cos(p), -math.sin(p), math.cos(w) * math.cos(p))
    t = point[1] / -fwd[1]
    return (round(point[0] + fwd[0] * t, 2), 0.0, round(point[2] + fwd[2] * t, 2))


def decorate_map1(objects, line, slot_x, row_z, balloon_pos, camera):
    for k in range(1, line["rows"] + 1):
        for j in range(1, 5):
            add(objects, f"Factory/Machines/Station{k}/Machine{k}_{j}", collider((0, 1.5, 0), (6.0, 3.0, 6.0)),
                tap(k, "UPGRADE", upgrade=True, name=STATION_NAMES[k - 1]))
    for n in range(1, 4):
        add(objects, f"Rooms/Room_Lounge{n}", collider((36.0, 0.8, 72.0 - 20.0 * n), (24.0, 1.6, 12.0)),
            tap(100 + n, "REST", rest=n))
    for n in range(1, 3):
        add(objects, f"Rooms/Room_Gym{n}", collider((36.0, 0.8, 10.0 - 20.0 * n), (24.0, 1.6, 12.0)),
            tap(200 + n, "Canvas_gym", gym=n))
    add(objects, "Rooms/Room_Wardrobe", collider((-59.0, 0.8, -12.0), (22.0, 1.6, 60.0)), tap(0, "Canvas_GengYiShi"))
    add(objects, "Ground/CarPark", tap(0, "PARK"), collider((0, 0, 0), (1, 10.0, 1)))
    add(objects, "EntrancePoles", collider((-44.4, 1.0, 45.6), (4.0, 2.5, 36.0)), tap(301, "RUKOU"))

    # The entrance as the tutorial shows it: the lane from the gates into the factory. The gates
    # themselves lie too far west for the camera, held within its bounds at the jump's zoom.
    gate = (-24.0, 1.5, 70.0)
    station1 = (slot_x(1, 1), 0.0, row_z(1))
    jumps = [("Machine", station1), ("PARKLOT", (-88.0, 0.0, 55.0)), ("ANJIANJI", (gate[0], 0.0, gate[2])),
             ("GENGYISHI", (-59.0, 0.0, -12.0)),
             ("Balloon", ground_under(balloon_pos, camera["pitch"], camera["yaw"]))]
    arrows = [("JIQI", (station1[0], 4.0, station1[2])), ("GENGYISHI", (-59.0, 3.0, 10.0)),
              ("PARKLOT", (-88.0, 3.0, 55.0)), ("ZHAKOU", (gate[0], 3.0, gate[2]))]
    start = (-80.0, 0.0, 66.0)
    paths = {"pathAJJ": [(-66.0, 0.0, 68.0), (-52.0, 0.0, 64.0), (-46.0, 0.0, 62.0)],
             "pathGYS": [(-50.0, 0.0, 40.0), (-56.0, 0.0, 20.0)],
             "pathGZT": [(-50.0, 0.0, 24.0), (-38.0, 0.0, 60.0)]}
    objects.append(guide_object(jumps, arrows, {
        "fields": {"worker2ANJJ": True},
        "children": [marker("BalloonMark", "balloon", balloon_pos), marker("GateMark", "entranceGate", gate)]
        + walker(start, paths)}))
    return objects


def decorate_map2(objects, line, slot_x, row_z):
    for k in range(1, line["rows"] + 1):
        for j in range(1, 5):
            add(objects, f"Factory/Machines/Station{k}/Machine{k}_{j}", collider((0, 1.5, 0), (5.0, 3.0, 5.0)),
                tap(k, "UPGRADE", upgrade=True, name=STATION_NAMES_MAP2[k - 1]))
    for n in range(1, 5):
        add(objects, f"Rooms/Room_Lounge{n}", collider((26.0, 0.7, 56.0 - 14.0 * n), (18.0, 1.4, 8.0)),
            tap(100 + n, "Canvas_restMap2", rest=n))
    add(objects, "Ground/CarPark", tap(0, "PARK"), collider((0, 0, 0), (1, 10.0, 1)))
    add(objects, "Buildings/EntranceProps", collider((-40.0, 1.2, 30.0), (4.0, 2.5, 30.0)), tap(301, "RUKOU"))

    station1 = (slot_x(1, 1), 0.0, row_z(1))
    gate = (-40.0, 0.0, 42.0)
    jumps = [("Machine", station1), ("PARKLOT", (-70.0, 0.0, 34.0)), ("ANJIANJI", gate),
             ("GENGYISHI", (-12.0, 0.0, 4.0))]
    arrows = [("JIQI", (station1[0], 4.0, station1[2])), ("GENGYISHI", (-12.0, 3.0, 4.0)),
              ("PARKLOT", (-70.0, 3.0, 34.0)), ("ZHAKOU", (gate[0], 3.0, gate[2]))]
    objects.append(guide_object(jumps, arrows, {}))
    return objects
