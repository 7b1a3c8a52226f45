"""Layout recipe of the first map ("GameScene"): the car factory.

Plain numbers and names only; tools/scenegen/scenegen.py turns them into the scene, the car body
template, the station clips and the flat-colour materials. World units: 1 = one metre, Y up,
the car line runs in rows along X, stacked towards -Z (towards the camera).
"""

SCENE = "GameScene"

# Flat colours, written to content/Materials/Factory/<name>.mat.json.
MATERIALS = {
    "Ground": (0.33, 0.36, 0.33), "Floor": (0.62, 0.65, 0.68), "FloorDark": (0.45, 0.48, 0.52),
    "Wall": (0.80, 0.78, 0.72), "Belt": (0.18, 0.19, 0.22), "BeltEdge": (0.95, 0.75, 0.10),
    "Steel": (0.55, 0.58, 0.62), "SteelDark": (0.30, 0.32, 0.36), "Glass": (0.55, 0.80, 0.95),
    "Asphalt": (0.22, 0.23, 0.25), "Paint": (0.95, 0.95, 0.95), "Grass": (0.38, 0.62, 0.30),
    "Tree": (0.20, 0.50, 0.25), "Trunk": (0.45, 0.30, 0.18), "Wood": (0.70, 0.50, 0.30),
    "Sofa": (0.30, 0.55, 0.85), "Mat": (0.85, 0.35, 0.35), "Locker": (0.35, 0.55, 0.75),
    "Blocker": (0.90, 0.60, 0.10), "Gate": (0.85, 0.20, 0.20), "Green": (0.20, 0.75, 0.35),
    "Pad": (0.35, 0.38, 0.40), "PadMark": (0.95, 0.85, 0.20), "Heli": (0.90, 0.30, 0.20),
    "TruckCab": (0.20, 0.45, 0.80), "TruckBox": (0.92, 0.92, 0.90), "Tyre": (0.08, 0.08, 0.09),
    "CarFrame": (0.35, 0.36, 0.40), "CarPrimer": (0.78, 0.80, 0.82), "CarGlass": (0.35, 0.55, 0.75),
    "CarSeat": (0.55, 0.25, 0.20), "CarChrome": (0.85, 0.88, 0.92),
    "CarRed": (0.85, 0.15, 0.15), "CarBlue": (0.15, 0.35, 0.85), "CarYellow": (0.95, 0.80, 0.15),
    "CarGreen": (0.20, 0.65, 0.30), "CarBlack": (0.12, 0.12, 0.14), "CarWhite": (0.95, 0.95, 0.95),
    "Balloon": (0.95, 0.40, 0.60),
}

# The nine station colours are the existing content/Materials/Station1..9.
STATION_MATERIAL = "Materials/Station{k}"

# --- the car line ---------------------------------------------------------------------------------
# Row k (1..9) holds station k's four slots; odd rows run +X, even rows -X (a serpentine belt).
LINE = {
    "rows": 9,
    "first_row_z": 58.0,
    "row_spacing": 12.0,
    "left_x": -38.0,             # turning column on the left (the car spawns above it)
    "right_x": 12.0,             # turning column on the right
    "slot_x": [-27.0, -17.0, -7.0, 3.0],   # slot columns; -X rows use them right to left
    "belt_y": 1.2,               # height of path points and trigger points (car pivot height)
    "belt_width": 2.8,
    "lead_in": [(-38.0, 63.0)],  # points before row 1 (level 1)
    "lead_out": [(20.0, -38.0), (28.0, -38.0), (36.0, -38.0), (44.0, -38.0), (52.0, -38.0)],  # after row 9
}

# Clips: running time of a station's work (the pause for a worker comes at PAUSE_AT).
CLIP_LENGTH = 1.5
PAUSE_AT = 0.5
CAR_COLOURS = ["CarRed", "CarBlue", "CarYellow", "CarGreen", "CarBlack", "CarWhite"]

# --- buildable kinds (roots and their children, in reveal order) -------------------------------------
# Each entry: root name, count, origin (x, z), step (dx, dz) between children, per-row count, shape.
KINDS = [
    # root,             count, origin,          step,         per_row, shape
    ("WardrobeRoot",      30, (-66.0, 14.0),   (7.0, -5.8),     3, "wardrobe"),
    ("Entrance",           5, (-45.0, 60.0),   (0.0, -8.0),     5, "blocker"),
    ("LoungeFirst",       10, (28.0, 54.0),    (4.0, -4.0),     5, "sofa"),
    ("LoungeSecond",      10, (28.0, 34.0),    (4.0, -4.0),     5, "sofa"),
    ("LoungeThird",       10, (28.0, 14.0),    (4.0, -4.0),     5, "sofa"),
    ("ParkArea",           4, (-95.0, 63.0),   (0.0, -7.0),     4, "parkblock"),
    ("ParkOpenArea",       2, (-95.0, 56.0),   (15.5, 0.0),     2, "parkopen"),
    ("firstFPlus",        10, (28.0, -8.0),    (4.0, -4.0),     5, "plus"),
    ("secondFPlus",       10, (28.0, -28.0),   (4.0, -4.0),     5, "plus"),
    ("firstLoungePlus",   10, (28.0, 54.0),    (4.0, -4.0),     5, "plus"),
    ("secondLoungePlus",  10, (28.0, 34.0),    (4.0, -4.0),     5, "plus"),
    ("thirdLoungePlus",   10, (28.0, 14.0),    (4.0, -4.0),     5, "plus"),
    ("FitnessRoomFirst",  10, (28.0, -8.0),    (4.0, -4.0),     5, "treadmill"),
    ("FitnessRoomSecond", 10, (28.0, -28.0),   (4.0, -4.0),     5, "treadmill"),
]

# Rooms drawn around the kind children: name, centre (x, z), size (x, z), floor material, sign colour.
ROOMS = [
    ("Room_Lounge1", (36.0, 52.0), (24.0, 12.0), "Wood", "Sofa"),
    ("Room_Lounge2", (36.0, 32.0), (24.0, 12.0), "Wood", "Sofa"),
    ("Room_Lounge3", (36.0, 12.0), (24.0, 12.0), "Wood", "Sofa"),
    ("Room_Gym1", (36.0, -10.0), (24.0, 12.0), "FloorDark", "Mat"),
    ("Room_Gym2", (36.0, -30.0), (24.0, 12.0), "FloorDark", "Mat"),
    ("Room_Wardrobe", (-59.0, -12.0), (22.0, 60.0), "FloorDark", "Locker"),
]

# Ground areas: name, centre (x, z), size (x, z), material.
GROUND = [
    ("Ground", (-20.0, 12.0), (230.0, 150.0), "Ground"),
    ("FactoryFloor", (-13.0, 10.0), (60.0, 110.0), "Floor"),
    ("CarPark", (-88.0, 55.0), (34.0, 40.0), "Asphalt"),
    ("Road", (-40.0, 79.0), (170.0, 8.0), "Asphalt"),
    ("ShippingYard", (40.0, -42.0), (40.0, 12.0), "Asphalt"),
    ("HeliPad", (48.0, 70.0), (14.0, 10.0), "Pad"),
]

# --- the route network ---------------------------------------------------------------------------------
CAR_PARK = {
    "levels": 10, "spaces": 6,
    "blocks": [(-101.5, 70.0), (-86.0, 70.0)],   # first space of each block's first row; five levels a block
    "space_dx": 2.6, "row_dz": -7.0,
    "workers_per_car": 2,
}
CAR_SPAWNER = (-118.0, 78.0)
CAR_EXIT = (-118.0, 81.0)
CAR_SPAWN_TIME = 8.0
ENTRANCE_QUEUE = {"places": 20, "interval": 1.0, "head_dx": -1.5, "limit": 5, "work_time": 2.0}
WARDROBE_POINT_DZ = -1.0       # a worker stands this far in front of a locker
WARDROBE_TIME = 2.0
STATION_QUEUE = {"work_dz": -2.6, "places": 4, "interval": 1.3, "limit": 3}
FACTORY_VISITS = 3             # station visits before a worker wants a break or goes home
AGENT_VISITS = {"Passenger": [("Factory", FACTORY_VISITS)], "LSG": [("Factory", 2)]}
LOUNGE_TIME = 6.0
GYM_TIME = 6.0
ROOM_QUEUE = {"places": 6, "interval": 1.0, "limit": 5}
# Gates off the map for workers leaving the factory (two rows on the road past the helipad, two more
# on the ground below the last station's row), and a separate set by the entrances for those the full
# entrance lines turn away: with the car park's fastest inflows the turned-away stream alone would keep
# a shared set of gates taken. A gate is held from the moment it is handed out until its worker has
# walked there, so the gates a group needs grow with the walk: at the top inflow levels twenty gates
# past the helipad, a long walk from the line, let fewer workers out than came in. Under fifty gates, so
# that each leaver is handed a free one at random.
EXITS = ([(54.0 + 2.0 * i, z) for z in (78.0, 81.0) for i in range(10)] +
         [(-40.0 + 2.0 * i, z) for z in (-55.0, -58.0) for i in range(14)])
TURNED_AWAY_EXITS = [(-58.0 - 2.0 * i, z) for z in (77.0, 81.0) for i in range(10)]
STATION_WAIT = 30.0            # a worker gives up on a station whose clip has not paused for him
WALK_IN_SPAWNER = (-50.0, 78.0)
WALK_IN_TIME = 12.0
TEMP_WORKER_SPAWNER = (-30.0, 78.0)
VIP_WAIT_POINT = (20.0, 64.0)
TRUCK_POS = (-38.0, 0.0, 72.0)
HELICOPTER_POS = (48.0, 0.0, 70.0)
BALLOON_POS = (-20.0, 18.0, 50.0)

# --- agents ------------------------------------------------------------------------------------------
# Skins of each agent kind the map uses: template "Prefabs/AI/<kind><n>" for n = 1..count, with the
# colours of its body (people: shirt, trousers; cars: body, cabin).
PEOPLE = {
    "Passenger": [((0.20, 0.45, 0.85), (0.20, 0.22, 0.30)), ((0.90, 0.55, 0.15), (0.25, 0.25, 0.30)),
                  ((0.25, 0.65, 0.35), (0.20, 0.20, 0.25)), ((0.80, 0.25, 0.30), (0.30, 0.30, 0.35)),
                  ((0.55, 0.35, 0.75), (0.20, 0.22, 0.28))],
    "LSG": [((0.95, 0.85, 0.10), (0.25, 0.25, 0.30))] * 5,        # temporary workers in yellow vests
    "Passenger2": [((0.95, 0.95, 0.95), (0.30, 0.30, 0.35))],
    "PassengerVip": [((0.10, 0.10, 0.12), (0.10, 0.10, 0.12))],  # the VIP in a black suit
}
CARS = {
    "Car": [(0.85, 0.20, 0.20), (0.20, 0.40, 0.85), (0.95, 0.80, 0.15), (0.20, 0.65, 0.30), (0.95, 0.95, 0.95),
            (0.15, 0.15, 0.18), (0.95, 0.50, 0.10), (0.55, 0.30, 0.70), (0.40, 0.75, 0.85)],
    "CarGuid": [(0.95, 0.60, 0.10)],
}
SKIN_TONE = (0.95, 0.78, 0.62)
WALK_SPEED = 6.0
CAR_SPEED = 14.0

# The VIP helicopter: reset pose of the flying object, relative to the pad.
COPTER_POS = (0.0, 30.0, 120.0)
COPTER_ROT = (0.0, -90.0, 20.0)
LOCKERS_PER_WARDROBE = 8

# Which parts of the game exist yet: the scene names their components only once they are built
# ("agents": the route network, spawners and agent settings; "factory": the registries, stations and
# car line; "effects": effects, rooms and helicopter; "camera": the live camera).
LANDED = {"camera", "factory", "effects", "agents"}
# Route-network components the game does not have yet; the generator leaves them out until they exist.
PENDING = set()

# --- the camera -----------------------------------------------------------------------------------------
# The live camera looks down at PITCH degrees; the bounds box holds the whole width of the map and
# grows towards the camera (-Z) in five steps with the stations built: (lowest z, highest z).
CAMERA = {
    "pitch": 40.0, "yaw": -30.0, "size": 30.0, "zoom": (20.0, 60.0), "max_extand": -60.0, "jump_speed": 0.8,
    "height": 185.0, "look_at": (-18.0, 52.0),      # the start view: over station 1 and the entrances
    "bounds_x": (-110.0, 60.0),
    "bounds_z": [(10.0, 90.0), (0.0, 90.0), (-15.0, 90.0), (-35.0, 90.0), (-55.0, 90.0)],
}
