#!/usr/bin/env python3
"""An independent, straightforward transcription of the three data files of a tower design.

Runs corvex-generate --no-stages for a few designs and compares its files byte for byte with the
files written here: the meridian, the station march, the columns and the two field lists,
evaluated in plain Python floats (IEEE doubles, the same C math library) in the written order.

Usage: transcription.py PATH/TO/corvex-generate
"""
import math
import os
import subprocess
import sys
import tempfile

PI = 3.14159265
E = 2.71828182

DEFAULTS = dict(
    BottomDiameter=28.7, ThroatDiameter=14.7, ThroatDepth=10.0, TowerHeight=40.0, InletHeight=3.0,
    TopAngle=6.0, BottomAngle=17.744, MaxThickness=0.3, MinThickness=0.12, FormHeight=1.3,
    RingBeamHeight=0.5, ColumnPairs=24.0, ColumnDiameter=0.25, ThicknessExponent=2.5,
    FootingWidth=3.0, FootingThickness=1.2, UpperHalfSpacing=0.3, LowerHalfSpacing=0.2,
    SoilModulusV=50000000.0, SoilModulusH=35000000.0, FootingTopLevel=-2.0,
    ColumnConcreteE=30000000000.0, ShellConcreteE=30000000000.0, FootingConcreteE=28000000000.0,
    WindPressure=0.55, MinTemperature=-10.0, WallTempDiff=15.0, FillBottomHeight=3.5,
    FillTopHeight=7.3, TerrainFactor=1.9)

# Spray area 3000 m2 and 16000 m2 of the standard size table (the members that differ).
SIZE_3000 = dict(
    BottomDiameter=67.4, ThroatDiameter=38.054, ThroatDepth=22.5, TowerHeight=90.0,
    InletHeight=6.0, FillBottomHeight=6.5, FillTopHeight=10.3, MaxThickness=0.5,
    MinThickness=0.15, ColumnPairs=36.0, ColumnDiameter=0.45, UpperHalfSpacing=0.5,
    LowerHalfSpacing=0.2, FootingWidth=3.5, FootingThickness=1.2)
SIZE_16000 = dict(
    BottomDiameter=153.414, ThroatDiameter=86.818, ThroatDepth=47.5, TowerHeight=190.0,
    InletHeight=14.0, FillBottomHeight=14.6, FillTopHeight=18.3, MaxThickness=1.6,
    MinThickness=0.3, ColumnPairs=48.0, ColumnDiameter=1.55, UpperHalfSpacing=1.6,
    LowerHalfSpacing=0.6, FootingWidth=8.0, FootingThickness=3.0)


def rad(deg):
    return deg * PI / 180


def branch_radius(a, b, c, th, z):
    return a * math.sqrt((z - th) * (z - th) / b / b + 1) + c


def lower_semi_axis(R, Hi, Dt, ht, ab, H):
    T = math.tan(ab * PI / 180)
    v = (Hi - H) + ht
    a = 0.0001
    while True:
        u = (R - Dt * 0.5) + a
        F = ((u * T) * v) / a / a + (u * u) / a / a
        if not F < 1:
            return a
        a = a + 0.0001


def upper_semi_axis(aL, bL, ht, at):
    Tt = math.tan(at * PI / 180)
    m = 0.0001
    B2 = bL * 0.0001 * bL / aL
    U = ht * 1e-08 / Tt / B2
    G = U * U / 0.0001 / 0.0001 - ht * ht / B2
    while G < 1:
        m = m + 0.0001
        B2 = m * bL * bL / aL
        U = m * m * ht / Tt / B2
        G = U * U / m / m - ht * ht / B2
    return m


def next_station(r0, z0, L, a, b, c, th):
    z = z0 + 0.3
    while True:
        r = branch_radius(a, b, c, th, z)
        Q = r * r - (r0 * 2) * r + r0 * r0 + z * z - (z * 2) * z0 + z0 * z0 - L * L
        if not Q < 0:
            return z
        z = z + 0.001


def f3(x):
    return "%.3f" % x


def files(d):
    R = 0.5 * d["BottomDiameter"] - math.tan(rad(d["BottomAngle"])) * d["InletHeight"]
    aL = lower_semi_axis(R, d["InletHeight"], d["ThroatDiameter"], d["ThroatDepth"],
                         d["BottomAngle"], d["TowerHeight"])
    v = d["InletHeight"] - d["TowerHeight"] + d["ThroatDepth"]
    bL = math.sqrt(-(v * (aL * aL) / math.tan(rad(d["BottomAngle"]))
                     / ((R - 0.5 * d["ThroatDiameter"]) + aL)))
    rt = 0.5 * d["ThroatDiameter"]
    cL = rt - aL
    th = d["TowerHeight"] - d["ThroatDepth"]
    aU = upper_semi_axis(aL, bL, d["ThroatDepth"], d["TopAngle"])
    bU = math.sqrt(aU * bL * bL / aL)
    cU = rt - aU

    # Columns and ring foundation.
    Hi, Ft, u, l, n = (d["InletHeight"], d["FootingTopLevel"], d["UpperHalfSpacing"],
                       d["LowerHalfSpacing"], d["ColumnPairs"])
    pair_top = math.asin(u / R) * 2 * 180 / PI
    cone = math.tan(rad(d["BottomAngle"])) * (Hi - Ft) + R
    sector = 360 / n
    x = cone

    def spread(x):
        return math.acos(cone / x) * 2 * 180 / PI + math.asin(l / x) * 2 * 180 / PI
    while sector > spread(x):
        x = x + 0.0001
    foot = x
    slant = (Hi - Ft) / math.cos(rad(d["BottomAngle"]))
    offset = math.sqrt(foot * foot - cone * cone)
    length = math.sqrt((offset - u) * (offset - u) + slant * slant)
    side = math.asin((math.sin(rad((360 / n - pair_top) * 0.5)) * R - l) / length) * 180 / PI
    meridian = math.acos((Hi - Ft) / math.cos(rad(side)) / length) * 180 / PI
    clear = 0.5 * d["ColumnDiameter"] + 0.2
    rise = (clear / math.tan(rad(side)) - l / math.sin(rad(side))) * math.cos(rad(side))
    node_r = math.sqrt(foot * foot - l * l) - rise * math.sin(rad(meridian))
    node_a = math.asin((clear / math.tan(rad(side))) * math.sin(rad(side)) / node_r) * 180 / PI * 2
    node_z = rise * math.cos(rad(meridian)) + Ft
    base_r = (math.tan(rad(meridian)) * ((d["FootingThickness"] + node_z) - Ft)
              + math.cos(rad(node_a)) * node_r)
    mid = Ft - d["FootingThickness"] * 0.5

    # The station march.
    def t_lower(z):
        x = (z - Hi) * d["ThicknessExponent"] / d["ThroatDiameter"] * (-2)
        return d["MinThickness"] + (d["MaxThickness"] - d["MinThickness"]) * E ** x

    def t_upper(z):
        x = (d["TowerHeight"] - z) * d["ThicknessExponent"] / d["ThroatDiameter"] * (-2)
        return d["MinThickness"] + (d["MaxThickness"] - d["MinThickness"]) * E ** x

    lines = ["1   %s   %s   %s\r\n" % (f3(Hi), f3(d["MaxThickness"]), f3(R))]
    z = next_station(R, Hi, d["RingBeamHeight"], aL, bL, cL, th)
    r = branch_radius(aL, bL, cL, th, z)
    lines.append("2   %s   %s   %s\r\n" % (f3(z), f3(d["MaxThickness"]), f3(r)))
    count = 3
    for (a, b, c, law, below) in ((aL, bL, cL, t_lower, d["TowerHeight"] - d["ThroatDepth"]),
                                  (aU, bU, cU, t_upper, d["TowerHeight"])):
        while True:
            zc = next_station(r, z, d["FormHeight"], a, b, c, th)
            if not zc < below:
                break
            rc = branch_radius(a, b, c, th, zc)
            lines.append("%d   %s   %s   %s\r\n" % (count, f3(zc), f3(law(z)), f3(rc)))
            z, r = zc, rc
            count += 1
    segments = count - 2

    input2 = "%d," % segments + "".join(f3(v) + "," for v in (
        n, pair_top, node_a, node_r, node_z, base_r, mid, d["ColumnDiameter"],
        d["ShellConcreteE"], d["ColumnConcreteE"], d["FootingConcreteE"], d["FootingWidth"],
        d["FootingThickness"], 0.2, 0.2, d["SoilModulusV"], d["SoilModulusH"]))
    input3 = "%d," % segments + ",".join(f3(v) for v in (
        n, 1.05, pair_top, Hi, d["FillBottomHeight"], d["FillTopHeight"], d["MinTemperature"],
        d["WallTempDiff"], d["TerrainFactor"], d["WindPressure"] * 1000.0, d["TowerHeight"]))
    return {"Input1.Data": "".join(lines).encode("ascii"),
            "Input2.Data": input2.encode("ascii"), "Input3.Data": input3.encode("ascii")}


def main():
    tool = sys.argv[1]
    designs = [
        ("defaults", [], {}),
        ("3000 m2", ["--size", "3000"], SIZE_3000),
        ("16000 m2", ["--size", "16000"], SIZE_16000),
        ("edited", ["--set", "m_TopAngle=7.5", "--set", "m_ColumnPairs=30",
                    "--set", "m_FormHeight=0.9", "--shell-grade", "C45", "--terrain", "C"],
         dict(TopAngle=7.5, ColumnPairs=30, FormHeight=0.9, ShellConcreteE=33500000000.0,
              TerrainFactor=2.3)),
    ]
    failures = 0
    for name, args, changes in designs:
        design = dict(DEFAULTS, **changes)
        expected = files(design)
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([tool, "--no-stages", "--out", out] + args, check=True,
                           stdout=subprocess.DEVNULL)
            for file, data in expected.items():
                with open(os.path.join(out, file), "rb") as f:
                    actual = f.read()
                if actual != data:
                    failures += 1
                    print("%s: %s differs\n  expected %r\n  actual   %r"
                          % (name, file, data[:300], actual[:300]))
    if failures:
        sys.exit(1)
    print("all files equal the transcription")


if __name__ == "__main__":
    main()
