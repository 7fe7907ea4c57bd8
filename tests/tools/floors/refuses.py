#!/usr/bin/env python3
"""Runs the include matrix's check on a tree that breaks the floors: it must fail and name the fault.

    refuses.py SCRIPT TREE EXPECTED
"""
import subprocess
import sys

script, tree, expected = sys.argv[1:4]
run = subprocess.run([sys.executable, script, "--check", "--source", tree], capture_output=True, text=True)
print(run.stdout, end="")
if run.returncode != 1:
    sys.exit(f"the check ended with {run.returncode}, not 1")
if expected not in run.stdout:
    sys.exit(f"the check does not name: {expected}")
