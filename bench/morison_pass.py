#!/usr/bin/env python3
"""The Morison sums of a deterministic load pass, as an engineer would script them with numpy.

The same jacket and sea states as the whole-pass benchmark of kavel_bench (DeterministicPass in
bench/pass_bench.cpp): 33 bays of 3.5 m on a 20 m square, 4 legs (D 1.2 m), 4 diagonals (D 0.6 m)
and 4 horizontals (D 0.5 m) per bay, 396 members, in 100 m of water; 20 Airy sea states
(H = 4 + 0.5 s m, T = 8 + 0.3 s s, heading 0) of 72 steps of 5 degrees; CD 0.7, CM 2.0,
rho 1025. Each member gets 21 points; the Airy kinematics are taken constant above still water;
drag and inertia act normal to the member; a point above the instantaneous surface carries no
load (no surface cut); the base shear of a step is the trapezoid sum over every member.

Prints the time of the pass and the largest base shear of each sea state.
Run: python3 bench/morison_pass.py
"""
import math
import time

import numpy as np

G = 9.80665
RHO = 1025.0
DEPTH = 100.0
CD, CM = 0.7, 2.0
NPOINT = 21


def jacket():
    """Members as (end 1, end 2, diameter), the floor at z = 0."""
    corners = [(-10.0, -10.0), (10.0, -10.0), (10.0, 10.0), (-10.0, 10.0)]
    ends1, ends2, diams = [], [], []
    for bay in range(33):
        z0, z1 = 3.5 * bay, 3.5 * (bay + 1)
        for (x, y) in corners:  # legs
            ends1.append((x, y, z0)); ends2.append((x, y, z1)); diams.append(1.2)
        for i in range(4):  # diagonals, one per face
            (xa, ya), (xb, yb) = corners[i], corners[(i + 1) % 4]
            ends1.append((xa, ya, z0)); ends2.append((xb, yb, z1)); diams.append(0.6)
        for i in range(4):  # horizontals at the top of the bay
            (xa, ya), (xb, yb) = corners[i], corners[(i + 1) % 4]
            ends1.append((xa, ya, z1)); ends2.append((xb, yb, z1)); diams.append(0.5)
    return np.array(ends1), np.array(ends2), np.array(diams)


def wave_number(period, depth):
    omega = 2.0 * math.pi / period
    k = omega * omega / G
    for _ in range(50):
        f = G * k * math.tanh(k * depth) - omega * omega
        df = G * math.tanh(k * depth) + G * k * depth / math.cosh(k * depth) ** 2
        k -= f / df
    return k


def main():
    p1, p2, diam = jacket()
    axis = p2 - p1
    length = np.linalg.norm(axis, axis=1)
    e = axis / length[:, None]
    s = np.linspace(0.0, 1.0, NPOINT)
    pts = p1[:, None, :] + s[None, :, None] * axis[:, None, :]  # members x points x 3
    x, z = pts[..., 0], pts[..., 2]
    zc = np.minimum(z - DEPTH, 0.0)  # kinematics constant above still water
    d = diam[:, None]
    seg = (length / (NPOINT - 1))[:, None]

    start = time.perf_counter()
    peaks = []
    for sea in range(20):
        h, period = 4.0 + 0.5 * sea, 8.0 + 0.3 * sea
        k, omega = wave_number(period, DEPTH), 2.0 * math.pi / period
        ch = np.cosh(k * (zc + DEPTH)) / math.sinh(k * DEPTH)
        sh = np.sinh(k * (zc + DEPTH)) / math.sinh(k * DEPTH)
        peak = 0.0
        for step in range(72):
            theta = k * x - math.radians(5.0 * step)
            c, sn = np.cos(theta), np.sin(theta)
            u = np.stack([omega * h / 2 * ch * c, np.zeros_like(c), omega * h / 2 * sh * sn], -1)
            a = np.stack([omega**2 * h / 2 * ch * sn, np.zeros_like(c),
                          -omega**2 * h / 2 * sh * c], -1)
            un = u - np.sum(u * e[:, None, :], -1)[..., None] * e[:, None, :]
            an = a - np.sum(a * e[:, None, :], -1)[..., None] * e[:, None, :]
            speed = np.linalg.norm(un, axis=-1)
            fx = (CM * RHO * math.pi / 4 * d**2 * an[..., 0]
                  + 0.5 * RHO * CD * d * speed * un[..., 0])
            fx = np.where(z - DEPTH <= h / 2 * c, fx, 0.0)  # dry points carry nothing
            shear = np.sum(seg * (fx[:, 1:] + fx[:, :-1]) / 2)
            peak = max(peak, abs(shear))
        peaks.append(peak)
    elapsed = time.perf_counter() - start
    print(f"numpy pass: {elapsed:.3f} s for 20 sea states x 72 steps x 396 members x {NPOINT} points")
    for sea, peak in enumerate(peaks):
        print(f"  sea state {sea + 1:2d}: largest base shear {peak:14.1f} N")


if __name__ == "__main__":
    main()
