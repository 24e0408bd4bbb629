"""The programs whose rows claim the phone's screen: each is on scripts/bench's list of those it
runs on its X screen, and started without a display every row it is given refuses, saying why,
rather than measuring a drawing into memory.

Arguments: the path of scripts/bench, then one "<program>=<path>=<filter>" for each program."""

import json
import os
import subprocess
import sys
import tempfile

REFUSAL = "needs a real screen: the platform is offscreen"


def listed_programs(script):
    names = set()
    with open(script, encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("screen_programs=") or line.startswith("screen_programs+="):
                names.update(line.split("=", 1)[1].strip().strip('"').split())
    return names


def problems_of(name, path, row_filter, listed):
    problems = []
    if name not in listed:
        problems.append(f"{name}: not on scripts/bench's list of the programs run on its screen")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "rows.json")
        run = subprocess.run(
            [path, f"--benchmark_filter={row_filter}", f"--benchmark_out={out}",
             "--benchmark_out_format=json"],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=240)
        if run.returncode != 0 or not os.path.exists(out):
            return problems + [f"{name}: exited {run.returncode}\n{run.stdout[-2000:]}"]
        with open(out, encoding="utf-8") as rows:
            measured = json.load(rows)["benchmarks"]
    if not measured:
        problems.append(f"{name}: no row matched {row_filter}")
    for row in measured:
        message = row.get("error_message", "")
        if not row.get("error_occurred") or not message.startswith(REFUSAL):
            problems.append(f"{name}: {row['name']} did not refuse offscreen ({message or 'measured'})")
    return problems


def main():
    listed = listed_programs(sys.argv[1])
    problems = []
    for argument in sys.argv[2:]:
        name, path, row_filter = argument.split("=", 2)
        problems += problems_of(name, path, row_filter, listed)
    for problem in problems:
        print(problem)
    print(f"{len(sys.argv) - 2} programs checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
