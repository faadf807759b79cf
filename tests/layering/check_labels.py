#!/usr/bin/env python3
"""Fails when a registered test carries no label (`ctest -L FOLDER` would
never run it).

usage: check_labels.py CTEST BUILD_DIR
"""
import json
import subprocess
import sys

ctest, build = sys.argv[1], sys.argv[2]
listing = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"], check=True,
                         capture_output=True).stdout
unlabelled = []
for test in json.loads(listing.decode("utf-8", errors="replace"))["tests"]:
    props = {p["name"]: p["value"] for p in test.get("properties", [])}
    if not props.get("LABELS"):
        unlabelled.append(test["name"])
for name in unlabelled:
    print(f"{name}: no label")
sys.exit(1 if unlabelled else 0)
