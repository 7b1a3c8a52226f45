"""The first map's route network: the groups, areas, queues and points the agents walk, their
links and actions, the spawners, and the components that reveal points as the player builds.

Every group is named by its route id (a TargetEnum name) and registered once. Positions come from
the layout in map1.py, so that points sit where the buildings are drawn."""

import map1
from scenegen_base import obj

L = map1.LINE


def comp(type_, **fields):
    return {"type": type_, "fields": fields} if fields else {"type": type_}


def ref(oid):
    return {"ref": "@" + oid}


def gid(name):
    return "route_" + name


class Net:
    """Collects the objects of the network with their ids."""

    def __init__(self):
        self.groups = []

    def point(self, name, pos, comps, oid=None, rot=None):
        return obj(name, pos=pos, rot=rot, components=comps, oid=oid)

    def group(self, name, points, nexts=(), angry=None, phase=None, extra=(), area=False, children=None,
              weight=None, target=None):
        """A group (or an area of child groups) named by its route id; `target` overrides the id
        for the groups inside an area, which are reached through the area only."""
        target = target or name
        fields = {"TargetName": target, "TargetType": target}
        if angry:
            fields["AngryTarget"] = ref(gid(angry))
        if weight is not None:
            fields["Weight"] = weight
        comps = []
        if area:
            fields["CheckChildName"] = False  # its groups are reached through the area, not by id
            comps.append(comp("TargetArea", **fields))
        else:
            comps.append(comp("TargetGroup", **fields))
        must = {"NextTargetGroupList": [ref(gid(n)) for n in nexts]}
        if phase:
            must["MustPassPhase"] = phase
        comps.append(comp("LinkGroupMustPass", **must))
        comps += list(extra)
        return obj(name, oid=gid(name), components=comps, children=(children or []) + points)


def selector(delay, waiting=-1.0, **extra):
    return comp("LinkGroupSelector", DelayTime=float(delay), WaitingTime=float(waiting), **extra)


def queue(qid, places, interval, limit, direction):
    return comp("TargetQueue", MaxQueuePosCount=places, LimitCount=limit, QueueDirection=direction,
                QueueInterval=float(interval), ID=qid)


def counter(kind, reach=True, leave=True):
    return comp("ActionAICounter", AICounterType=kind, CountReach=reach, CountLeave=leave)


def progress(pid, seconds):
    return comp("ActionEffectProgress", ID=pid, ProgressTime=float(seconds))


def spawner(type_, count, every, route, delay=0.0, auto=True, monitor=(), extra=()):
    fields = {"SpawnType": type_, "SpawnCount": count, "SpawnTime": float(every), "DelayTime": float(delay),
              "TargetGroupList": [ref(gid(g)) for g in route]}
    if auto and monitor:
        fields["MonitorTargetGroupList"] = [ref(gid(g)) for g in monitor]
    return [comp("AIPoolAuto" if auto else "AIPool", **fields)] + list(extra)


# --- the parts ---------------------------------------------------------------------------------------

def slot_x(k, j):
    cols = L["slot_x"] if k % 2 == 1 else list(reversed(L["slot_x"]))
    return cols[j - 1]


def row_z(k):
    return L["first_row_z"] - L["row_spacing"] * (k - 1)


def car_park(net):
    cp = map1.CAR_PARK
    levels = []
    for lv in range(1, cp["levels"] + 1):
        block, row = divmod(lv - 1, 5)
        bx, bz = cp["blocks"][block]
        target = f"ParkLV{lv}MP" if lv <= 5 else f"ParkLV{lv}"
        pts = []
        for s in range(cp["spaces"]):
            pos = (bx + cp["space_dx"] * s, 0, bz + cp["row_dz"] * row)
            pts.append(net.point(f"Space{s + 1}", pos, [
                comp("TargetPoint"),
                comp("LinkSpawnAI", AutoGoAway=True),
                *spawner("Passenger", cp["workers_per_car"], 0.6, ["EntrMP"], delay=0.4, auto=False),
                counter("CarPark"),
                comp("ActionSecondaryEntrance", roomAnimDoor={"ref": "Doors/SecondaryGate"}),
                comp("ActionGuidStep", GuidStep="CarPark", ReachTrigger=True, LeaveTrigger=False),
            ], rot=(0, 180, 0)))
        levels.append(net.group(target, pts, nexts=["CarExit"]))
    return net.group("ParkPD", [], area=True, angry="CarExit", children=levels,
                     extra=[comp("LvUpTargetGroups", TargetGroupType="CarPark")])


def entrances(net):
    """One group of the five entrance lines (queues 301-305); the bought entrances are active."""
    q = map1.ENTRANCE_QUEUE
    ox, oz = map1.KINDS[1][2]
    dz = map1.KINDS[1][3][1]
    gates = []
    for n in range(5):
        pos = (ox + q["head_dx"], 0, oz + dz * n)
        gates.append(net.point(f"Entrance{n + 1}", pos, [
            queue(301 + n, q["places"], q["interval"], q["limit"], "XN"),
            selector(q["work_time"]),
            progress(301 + n, q["work_time"]),
            counter(f"Entrance{n + 1}"),
            comp("ActionPole", PoleRotate={"ref": f"EntrancePoles/Pole{n + 1}/Arm"}),
            comp("ActionEffectAngry"),
            comp("ActionGuidStep", GuidStep="Enter", ReachTrigger=True, LeaveTrigger=False),
        ]))
    return net.group("EntrMP", gates, nexts=["Wardrobe"], angry="ExitMP2",
                     extra=[comp("LvUpTargets", TargetType="Entrance", Index=0)])


def wardrobe(net):
    ox, oz = map1.KINDS[0][2]
    (dx, dz), per_row, n = map1.KINDS[0][3], map1.KINDS[0][4], map1.LOCKERS_PER_WARDROBE
    stages = []
    for w in range(map1.KINDS[0][1]):
        c, r = w % per_row, w // per_row
        wx, wz = ox + dx * c, oz + dz * r
        pts = []
        for j in range(n):
            pos = (wx + 0.8 * (j - (n - 1) / 2.0), 0, wz + map1.WARDROBE_POINT_DZ)
            pts.append(net.point(f"Locker{j + 1}", pos, [
                comp("TargetPoint"), selector(map1.WARDROBE_TIME),
                comp("ActionAnimWardrobe", AnimBase={"ref": f"Buildings/WardrobeRoot/Wardrobe{w + 1}/Locker{j + 1}"}),
                counter("Wordrabe"),
                comp("ActionWardrobeDoor", roomAnimDoor={"ref": "Doors/WardrobeDoor"}),
                comp("ActionGuidStep", GuidStep="GYS", ReachTrigger=True, LeaveTrigger=False),
            ]))
        stages.append(net.group(f"WardrobeStage{w + 1}", pts, nexts=["Factory"], angry="Factory", target="None"))
    # the wardrobe levels reveal one stage of eight lockers each
    return net.group("Wardrobe", [], area=True, angry="Factory", children=stages,
                     extra=[comp("LvUpTargetGroups", TargetGroupType="Wardrobe")])


def factory(net):
    """The Factory area: one group per station holding its four lines' work points, so that workers
    spread over the stations by how many are bound for each (a station built last gets its share
    at once) and, within a station, over its free lines."""
    q = map1.STATION_QUEUE
    groups, reveal = [], []
    for k in range(1, L["rows"] + 1):
        points = []
        for j in range(1, 5):
            sid = f"Machine{k}_{j}"
            pos = (slot_x(k, j), 0, row_z(k) + q["work_dz"])
            points.append(net.point("Work", pos, [
                queue(k, q["places"], q["interval"], q["limit"], "ZN"),
                selector(1.0, waiting=map1.STATION_WAIT),
                comp("ActionAnimMachine", AnimMachine={"ref": f"Factory/Machines/Station{k}/{sid}"}),
                progress(k, 1.0),
                comp("ActionNPCEffect", NPCEffect_={"ref": f"Factory/Machines/Station{k}/{sid}"}),
                counter(sid),
                comp("ActionEffectAngry"),
                comp("ActionGuidStep", GuidStep="Machine", ReachTrigger=True, LeaveTrigger=False),
            ], oid=f"work_{sid}"))
        groups.append(net.group(f"Machine0{k}", points, nexts=["Factory", "Lounge1Entr", "Lounge2Entr", "Lounge3Entr",
                                                                "Fitnessroom1Entr", "Fitnessroom2Entr", "ExitMP"],
                                angry="ExitMP"))
        reveal.append(obj(f"Station{k}", components=[
            comp("LvUpMachineTargets", MachineID=k,
                 LvUpShowTargets=[ref(f"work_Machine{k}_{j}") for j in range(1, 5)])]))
    return net.group("Factory", [], area=True, angry="ExitMP", children=groups), obj("StationTargets", children=reveal)


def rooms(net):
    out = []
    rq = map1.ROOM_QUEUE
    specs = [("Lounge1", 101, "LoungeFirst", "ActionAnimLoungeFirst", "RestRoom1", map1.LOUNGE_TIME, 1, "RestRoom"),
             ("Lounge2", 102, "LoungeSecond", "ActionAnimLoungeSecond", "RestRoom2", map1.LOUNGE_TIME, 2, "RestRoom"),
             ("Lounge3", 103, "LoungeThird", "ActionAnimLoungeThird", "RestRoom3", map1.LOUNGE_TIME, 3, "RestRoom"),
             ("Fitnessroom1", 201, "FitnessRoomFirst", "ActionAnimFitnessroom", "GymRoom1", map1.GYM_TIME, 1,
              "GymRoom"),
             ("Fitnessroom2", 202, "FitnessRoomSecond", "ActionAnimFitnessroom", "GymRoom2", map1.GYM_TIME, 2,
              "GymRoom")]
    kinds = {k[0]: k for k in map1.KINDS}
    for target, rid, kind, action, count, seconds, index, lv in specs:
        _, n, (ox, oz), (dx, dz), per_row, _ = kinds[kind]
        room = next(r for r in map1.ROOMS if r[1][1] - r[2][1] / 2 <= oz <= r[1][1] + r[2][1] / 2 and r[1][0] > 0)
        (cx, cz), (sx, sz) = room[1], room[2]
        entr = net.point("Door", (cx - sx / 2 - 1.0, 0, cz), [
            queue(rid, rq["places"], rq["interval"], rq["limit"], "XN"), selector(0.5)])
        seats = []
        for i in range(n):
            c, r = i % per_row, i // per_row
            pos = (ox + dx * c, 0, oz + dz * r - (0.6 if lv == "RestRoom" else 0.0))
            a = comp(action) if lv == "RestRoom" else comp(
                action, AnimBaseF={"ref": f"Buildings/{kind}/Apparatus{i + 1}"})
            seats.append(net.point(f"Seat{i + 1}", pos, [
                comp("TargetPoint"), selector(seconds), a, progress(rid, seconds), counter(count)]))
        exitp = net.point("Door", (cx + sx / 2 + 1.0, 0, cz), [comp("TargetPoint"), selector(0.0)])
        # the room's door, seats and way out open with its first unit
        reveal = [comp("LvUpTargets", TargetType=lv, Index=index)]
        out.append(net.group(f"{target}Entr", [entr], nexts=[target], angry="ExitMP", extra=reveal))
        out.append(net.group(target, seats, nexts=[f"{target}Exit"], angry="ExitMP", extra=reveal))
        out.append(net.group(f"{target}Exit", [exitp], nexts=["Factory", "ExitMP"], angry="ExitMP", extra=reveal))
    return out


def exits(net):
    pts = [net.point(f"Gate{i + 1}", (x, 0, z), [comp("TargetPoint"), comp("LinkDestroy", DelayTime=0.3)])
           for i, (x, z) in enumerate(map1.EXITS)]
    car = [net.point("Road", (map1.CAR_EXIT[0], 0, map1.CAR_EXIT[1]),
                     [comp("TargetPoint"), comp("LinkDestroy", DelayTime=0.2)])]
    turned = [net.point(f"Gate{i + 1}", (x, 0, z), [comp("TargetPoint"), comp("LinkDestroy", DelayTime=0.3)])
              for i, (x, z) in enumerate(map1.TURNED_AWAY_EXITS)]
    return [net.group("ExitMP", pts), net.group("ExitMP2", turned), net.group("CarExit", car)]


def vip(net):
    x, z = map1.VIP_WAIT_POINT
    wait = net.point("Wait", (x, 0, z), [
        comp("TargetPoint"), selector(1000000000.0),
        comp("ActionMessage", ReachTriger=True, ReachMessage="vipreach", ReachContent="")], oid="vip_wait")
    hx, _, hz = map1.HELICOPTER_POS
    out = net.point("Pad", (hx, 0, hz - 6.0), [comp("TargetPoint"), comp("LinkDestroy", DelayTime=0.3)])
    return [net.group("PassengerVipEntr", [wait], nexts=["PassengerVipExit"], angry="PassengerVipExit"),
            net.group("PassengerVipExit", [out])]


def spawners():
    """The streams: regular cars, the tutorial's cars, the people (walk-ins and temporary workers) and
    the VIP; the hub switches the first three by the tutorial's state."""
    cx, cz = map1.CAR_SPAWNER
    wx, wz = map1.WALK_IN_SPAWNER
    tx, tz = map1.TEMP_WORKER_SPAWNER
    hx, _, hz = map1.HELICOPTER_POS
    cars = lambda kind: spawner(kind, -1, map1.CAR_SPAWN_TIME, ["ParkPD", "CarExit"], monitor=["ParkPD"],  # noqa: E731
                                extra=[comp("ActionCarPoolAuto", carParkLvUpType="CarSpawnTime")])
    return obj("Spawners", children=[
        obj("NormalCars", pos=(cx, 0, cz), components=cars("Car")),
        obj("GuideCars", pos=(cx, 0, cz), components=cars("CarGuid")),
        obj("People", children=[
            obj("WalkIn", pos=(wx, 0, wz), components=spawner(
                "Passenger", -1, map1.WALK_IN_TIME, ["EntrMP"], monitor=["EntrMP"],
                extra=[comp("ActionCarPoolAuto", carParkLvUpType="PassengerSpawnTime", IsBalloon=True)])),
            obj("TempWorkers", pos=(tx, 0, tz), components=spawner(
                "LSG", 0, 2.0, ["Factory", "ExitMP"], extra=[comp("ActionTempWorker")])),
        ]),
        obj("Vip", pos=(hx, 0, hz - 4.0), components=spawner(
            "PassengerVip", 0, 1.0, ["PassengerVipEntr", "PassengerVipExit"])),
    ])


def without_pending(o):
    """Leaves out the components of types the game does not have yet (map1.PENDING)."""
    if "components" in o:
        types = [c["type"] for c in o["components"]]
        # actions hang on their point's link: without the link they would have nothing to hook
        linkless = any(t.startswith("Link") and t != "LinkGroupMustPass" and t in map1.PENDING for t in types)
        o["components"] = [c for c in o["components"] if c["type"] not in map1.PENDING
                           and not (linkless and c["type"].startswith("Action"))]
        if not o["components"]:
            del o["components"]
    for child in o.get("children", []):
        without_pending(child)
    return o


def network():
    """The "Routes" root: the registry and every group, then the reveal objects and spawners."""
    net = Net()
    factory_area, station_targets = factory(net)
    groups = [car_park(net), entrances(net), wardrobe(net), factory_area] + rooms(net) + exits(net) + vip(net)
    out = [obj("Routes", components=[comp("TargetGroupManager")], children=groups), station_targets, spawners()]
    return [without_pending(o) for o in out]
