// Decodes and encodes the save-record reference vectors with the runtime's own
// BinaryFormatter, the conforming codec our save codec is compared with in
// docs/PERFORMANCE.md.
// Usage: mono Reader.exe VECTOR_DIR [DECODES]
// Every VECTOR_DIR/*.bin is first decoded and encoded a few thousand times as a warm-up (the
// JIT compiles on first use), then each is decoded DECODES times (default 20000) from a
// MemoryStream, and its object encoded DECODES times into a new MemoryStream, five times
// over; the medians are printed in microseconds per decode and per encode. One value of each
// decoded object is checked against the file's .json so the decoding cannot be skipped, and
// the encoded lengths are summed and checked.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text.RegularExpressions;

[Serializable] public class DataAds { public int numAnuncio; }

[Serializable] public class DataCoins {
    public bool[] buysprite;
    public int playerCoins;
    public bool[] alreadyPlayed;
    public int multiplicate;
    public bool loadNow;
}

[Serializable] public class DataLevels {
    public int playerLevelNow;
    public bool[] levelCompleted;
}

[Serializable] public class DataPoints {
    public int multiplicatePoints;
    public bool loadNow;
    public int[] playerTotalPoints;
}

[Serializable] public class DataSprite { public bool[] selectedSprite; }

// The streams name the library "SaveRecords"; the classes live in this program, so every
// library name resolves to this assembly and the class is found by its name alone.
sealed class OwnTypes : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        return typeof(OwnTypes).Assembly.GetType(typeName, true);
    }
}

static class Reader {
    const int Repeats = 5;
    const int WarmUp = 2000;

    static int Trues(bool[] entries) {
        int n = 0;
        foreach (bool b in entries) if (b) ++n;
        return n;
    }

    // The one value checked per class: its first int32 member, or the number of set
    // entries of DataSprite's only member.
    static long CheckedValue(object record) {
        if (record is DataAds) return ((DataAds)record).numAnuncio;
        if (record is DataCoins) return ((DataCoins)record).playerCoins;
        if (record is DataLevels) return ((DataLevels)record).playerLevelNow;
        if (record is DataPoints) return ((DataPoints)record).multiplicatePoints;
        if (record is DataSprite) return Trues(((DataSprite)record).selectedSprite);
        throw new InvalidDataException("unexpected class " + record.GetType());
    }

    static long ExpectedValue(string json) {
        const string firstInt = "numAnuncio|playerCoins|playerLevelNow|multiplicatePoints";
        Match m = Regex.Match(json, "\"(" + firstInt + ")\": (-?[0-9]+)");
        if (m.Success) return long.Parse(m.Groups[2].Value);
        return Regex.Matches(json, "true").Count;
    }

    static object Decode(BinaryFormatter formatter, byte[] bytes) {
        using (var stream = new MemoryStream(bytes, false)) return formatter.Deserialize(stream);
    }

    static long Encode(BinaryFormatter formatter, object record) {
        using (var stream = new MemoryStream()) {
            formatter.Serialize(stream, record);
            return stream.Length;
        }
    }

    static double MicrosPerEncode(BinaryFormatter formatter, object record, int encodes) {
        var runs = new List<double>();
        long length = Encode(formatter, record);
        for (int r = 0; r < Repeats; ++r) {
            long sum = 0;
            var clock = Stopwatch.StartNew();
            for (int i = 0; i < encodes; ++i) sum += Encode(formatter, record);
            clock.Stop();
            if (sum != length * encodes) throw new InvalidDataException("encoded lengths differ");
            runs.Add(clock.Elapsed.TotalMilliseconds * 1000.0 / encodes);
        }
        runs.Sort();
        return runs[Repeats / 2];
    }

    static double MicrosPerDecode(BinaryFormatter formatter, byte[] bytes, int decodes,
                                  long expected) {
        var runs = new List<double>();
        for (int r = 0; r < Repeats; ++r) {
            long sum = 0;
            var clock = Stopwatch.StartNew();
            for (int i = 0; i < decodes; ++i) sum += CheckedValue(Decode(formatter, bytes));
            clock.Stop();
            if (sum != expected * decodes)
                throw new InvalidDataException("decoded values differ from the .json");
            runs.Add(clock.Elapsed.TotalMilliseconds * 1000.0 / decodes);
        }
        runs.Sort();
        return runs[Repeats / 2];
    }

    static int Main(string[] args) {
        if (args.Length < 1 || args[0] == "--help") {
            Console.WriteLine("Usage: mono Reader.exe VECTOR_DIR [DECODES]");
            return args.Length < 1 ? 2 : 0;
        }
        int decodes = args.Length > 1 ? int.Parse(args[1]) : 20000;
        var formatter = new BinaryFormatter { Binder = new OwnTypes() };
        string[] files = Directory.GetFiles(args[0], "*.bin");
        Array.Sort(files, StringComparer.Ordinal);
        Console.WriteLine("{0,-22} {1,6} {2,12} {3,12}", "file", "bytes", "us/decode", "us/encode");
        foreach (string file in files) {
            byte[] bytes = File.ReadAllBytes(file);
            for (int i = 0; i < WarmUp; ++i) Encode(formatter, Decode(formatter, bytes));
        }
        foreach (string file in files) {
            byte[] bytes = File.ReadAllBytes(file);
            long expected = ExpectedValue(File.ReadAllText(Path.ChangeExtension(file, ".json")));
            if (CheckedValue(Decode(formatter, bytes)) != expected) {
                Console.Error.WriteLine("{0}: decoded value differs from the .json", file);
                return 1;
            }
            double decode = MicrosPerDecode(formatter, bytes, decodes, expected);
            double encode = MicrosPerEncode(formatter, Decode(formatter, bytes), decodes);
            Console.WriteLine("{0,-22} {1,6} {2,12:F3} {3,12:F3}", Path.GetFileNameWithoutExtension(file),
                              bytes.Length, decode, encode);
        }
        return 0;
    }
}
