"""Builders and the output format shared by the scene generator's parts."""

import json

# ---------------------------------------------------------------------------------------------------
# Output formatting: short values on one line, long ones broken up, two-space indent.

WIDTH = 150


def fmt_num(x):
    if isinstance(x, bool):
        return "true" if x else "false"
    if isinstance(x, float):
        r = round(x, 4)
        if r == int(r):
            return str(int(r))
        return repr(r)
    return json.dumps(x, ensure_ascii=False)


def dump(v, indent=0):
    flat = flat_dump(v)
    if isinstance(v, dict) and "type" in v:  # a component stays on one line
        return flat
    if len(flat) + indent <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + dump(x, indent + 2) for x in v) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dump(x, indent + 2) for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def flat_dump(v):
    if isinstance(v, dict):
        return "{ " + ", ".join(json.dumps(k, ensure_ascii=False) + ": " + flat_dump(x) for k, x in v.items()) + " }" \
            if v else "{}"
    if isinstance(v, list):
        return "[" + ", ".join(flat_dump(x) for x in v) + "]"
    return fmt_num(v)


# ---------------------------------------------------------------------------------------------------
# Object builders

def vec(*xs):
    return [float(x) for x in xs]


def obj(name, pos=None, rot=None, scale=None, tag=None, active=None, components=None, children=None, oid=None):
    o = {}
    if oid:
        o["id"] = oid
    o["name"] = name
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    tr = {}
    if pos is not None:
        tr["pos"] = vec(*pos)
    if rot is not None:
        tr["rot"] = vec(*rot)
    if scale is not None:
        tr["scale"] = vec(*scale)
    if tr:
        o["transform"] = tr
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mat(name):
    """A material by resource path: "Materials/..." as it is, "AI/Skin" under Materials/, a bare name
    under Materials/Factory/."""
    if name.startswith("Materials/"):
        return {"asset": name}
    return {"asset": "Materials/" + (name if "/" in name else "Factory/" + name)}


def renderer(material, mesh="Box"):
    return {"type": "MeshRenderer", "fields": {"mesh": mesh, "material": mat(material)}}


def box(name, pos, size, material, rot=None, mesh="Box", **kw):
    return obj(name, pos=pos, rot=rot, scale=size, components=[renderer(material, mesh)], **kw)


def cyl(name, pos, diameter, height, material, **kw):
    # the unit cylinder is 1 across and 2 tall
    return box(name, pos, (diameter, height / 2.0, diameter), material, mesh="Cylinder", **kw)


def particles(loop=False, lifetime=1.0, colour=(1, 1, 1, 1)):
    return {"type": "ParticleSystem", "fields": {"duration": 1.0, "loop": loop, "startLifetime": lifetime,
                                                 "startColor": vec(*colour), "playOnAwake": False}}


def point(name, pos, **kw):
    return obj(name, pos=pos, **kw)


