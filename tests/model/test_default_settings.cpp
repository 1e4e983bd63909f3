// The 60 default settings: the table, persistence in the settings store and the fallback to
// factory values for stored values no code can work with.
#include "tests/support/test_main.h"

#include "model/default_settings.h"

#include <QSettings>

// Checks that a setting has the same value whether it is reached by index, by key or through a
// field of the typed record, and that it survives a trip through an ini file. Values go in by
// set_value or directly into typed, are written by store and come back by load_stored, which puts
// the factory value in place of a missing or unusable one. Each test works on settings objects of
// its own, and a freshly made object holds the factory values the others are compared with.
class test_default_settings : public QObject {
    Q_OBJECT

    QString store_path() {
        return korvel_test::make_temp_dir(QStringLiteral("store")) +
               QStringLiteral("/settings.ini");
    }

private slots:
    void table() {
        // A repeated key would leave the set smaller than the table, and index_of would return the
        // wrong entry for one of the two.
        QSet<QString> keys;
        for (int i = 0; i < default_setting_count; ++i) {
            keys.insert(default_settings::key(i));
            QCOMPARE(default_settings::index_of(default_settings::key(i)), i);
        }
        QCOMPARE(keys.size(), default_setting_count);
        QCOMPARE(default_settings::key(0), QStringLiteral("SCH_colour_background"));
        // Index 0 and index 59 pin both ends of the table, so inserting, removing or moving an
        // entry there shows up here.
        QCOMPARE(default_settings::key(59), QStringLiteral("PCB_pad_via_filled"));
        QCOMPARE(default_settings::index_of(QStringLiteral("nothing")), -1);
        QCOMPARE(default_settings::type(58), setting_integer);
        QCOMPARE(default_settings::type(56), setting_real);

        const default_settings factory;
        QCOMPARE(factory.colour(ds_PCB_colour_via), QColor(0, 0, 255));
        // The snap setting is a character code kept as an integer, here 'I'.
        QCOMPARE(factory.integer(ds_PCB_grid_snap), int('I'));
        QCOMPARE(factory.real(ds_PCB_grid_size), 50.0);
        QCOMPARE(factory.value(QStringLiteral("PCB_pad_width")).toInt(), 5511);
        // Typed copies follow the colour tables.
        QCOMPARE(factory.typed.layer_colours[layer_copper_top], QColor(0, 255, 0));
        QCOMPARE(factory.typed.workspace_colours[ws_sch_background], QColor(100, 100, 100));
        QCOMPARE(factory.typed.pcb_pen_width_copper, 1500);
        QCOMPARE(factory.typed.pad_layer_to, int(layer_copper_bottom));
    }

    void store_and_load() {
        // Kept in a variable, because the writing and the reading store must open the same file.
        const QString path = store_path();
        default_settings changed;
        QVERIFY(changed.set_value(ds_PCB_colour_via, QColor(12, 34, 56)));
        QVERIFY(changed.set_value(ds_PCB_grid_snap, int('N')));
        QVERIFY(changed.set_value(ds_PCB_grid_size, 0.5));
        QVERIFY(changed.set_value(ds_SCH_font_bold, true));
        QVERIFY(changed.set_value(ds_PCB_pad_width, 7000));
        {
            // The inner block destroys this object, and with it the changes are written to the
            // file before the second store opens it.
            QSettings store(path, QSettings::IniFormat);
            changed.store(store);
        }
        QSettings store(path, QSettings::IniFormat);
        default_settings loaded;
        loaded.load_stored(store);
        // Compares the whole table, so the settings left at factory values must come through as
        // well as the five changed ones.
        for (int i = 0; i < default_setting_count; ++i)
            QCOMPARE(loaded.value(i), changed.value(i));
        // Loading has to reach the typed fields too, not just the values read by index.
        QCOMPARE(loaded.typed.workspace_colours[ws_pcb_via], QColor(12, 34, 56));
        QCOMPARE(loaded.typed.pcb_grid_snap, int('N'));
        QVERIFY(loaded.typed.sch_font_bold);

        loaded.restore_factory();
        QCOMPARE(loaded.colour(ds_PCB_colour_via), QColor(0, 0, 255));
        QCOMPARE(loaded.typed.pad_width, 5511);
    }

    void empty_store_gives_factory() {
        QSettings store(store_path(), QSettings::IniFormat);
        default_settings loaded;
        // Changed first, so load_stored must reset a setting whose key is absent and not keep what
        // the object held before.
        QVERIFY(loaded.set_value(ds_PCB_pad_drill, 1));
        loaded.load_stored(store);
        const default_settings factory;
        for (int i = 0; i < default_setting_count; ++i)
            QCOMPARE(loaded.value(i), factory.value(i));
    }

    // Each row names one setting and a value unfit for it: out of range, an unknown code, or text
    // that does not convert to its type.
    void impossible_values_fall_back_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("grid size zero") << int(ds_PCB_grid_size) << QVariant(0);
        QTest::newRow("grid size negative") << int(ds_PCB_grid_size) << QVariant(-5.5);
        QTest::newRow("grid size text") << int(ds_PCB_grid_size) << QVariant("wide");
        QTest::newRow("artistic grid zero") << int(ds_SCH_artistic_grid) << QVariant(0);
        QTest::newRow("snap X") << int(ds_PCB_grid_snap) << QVariant(int('X'));
        QTest::newRow("snap zero") << int(ds_PCB_grid_snap) << QVariant(0);
        QTest::newRow("pad layer outside") << int(ds_PCB_pad_layer_from) << QVariant(99);
        QTest::newRow("via layer negative") << int(ds_PCB_via_layer_to) << QVariant(-1);
        QTest::newRow("colour text") << int(ds_SCH_colour_page) << QVariant("no colour");
        QTest::newRow("integer text") << int(ds_PCB_pad_width) << QVariant("wide");
        QTest::newRow("boolean text") << int(ds_PCB_grid_visible) << QVariant("maybe");
    }
    void impossible_values_fall_back() {
        QFETCH(int, index);
        QFETCH(QVariant, stored);
        const QString path = store_path();
        {
            QSettings store(path, QSettings::IniFormat);
            // Written straight to the store and not through set_value, so the unfit value really
            // is in the file when it is loaded.
            store.setValue(default_settings::key(index), stored);
            store.setValue(default_settings::key(ds_PCB_pad_height), 4242); // a good neighbour
        }
        QSettings store(path, QSettings::IniFormat);
        default_settings loaded;
        loaded.load_stored(store);
        QCOMPARE(loaded.value(index), default_settings::factory_value(index));
        // One unfit value costs only its own setting; the neighbour keeps 4242 instead of falling
        // back as well.
        QCOMPARE(loaded.integer(ds_PCB_pad_height), 4242);
    }

    void possible_snap_codes_kept() {
        default_settings s;
        for (int code : {int('I'), int('N'), int('G')}) {
            QVERIFY(s.set_value(ds_PCB_grid_snap, code));
            QCOMPARE(s.integer(ds_PCB_grid_snap), code);
        }
        // Stored as texts (as an ini store gives them back) they convert by type.
        QVERIFY(s.set_value(ds_PCB_grid_snap, QStringLiteral("71")));
        QCOMPARE(s.integer(ds_PCB_grid_snap), int('G'));
        QVERIFY(s.set_value(ds_PCB_fill_polygon, QStringLiteral("true")));
        QVERIFY(s.boolean(ds_PCB_fill_polygon));
        QVERIFY(s.set_value(ds_PCB_colour_help, QStringLiteral("#102030")));
        QCOMPARE(s.colour(ds_PCB_colour_help), QColor(0x10, 0x20, 0x30));
    }

    // Each value lives once, in the typed record: a field changed by painting or editing code
    // is the value the store and the file get, and a value set through the table is the field
    // that painting reads. A plain copy carries every value.
    void one_value_per_setting() {
        default_settings s;
        // The fields are written directly and nothing is called to pass them on, so the table must
        // read the same storage.
        s.typed.layer_colours[layer_silk_top] = QColor(1, 2, 3);
        s.typed.workspace_colours[ws_pcb_ratsnest] = QColor(4, 5, 6);
        s.typed.pcb_grid_size = 1.27;
        s.typed.pcb_grid_thou = false;
        s.typed.via_drill = 2000;
        QCOMPARE(s.colour(ds_PCB_colour_silktop), QColor(1, 2, 3));
        QCOMPARE(s.colour(ds_PCB_colour_ratsnest), QColor(4, 5, 6));
        QCOMPARE(s.real(ds_PCB_grid_size), 1.27);
        QCOMPARE(s.boolean(ds_PCB_grid_thou), false);
        QCOMPARE(s.integer(ds_PCB_via_drill), 2000);

        // Every entry reaches a field of its own: setting one moves exactly that value.
        const default_settings factory;
        for (int i = 0; i < default_setting_count; ++i) {
            default_settings one;
            // The new value must be acceptable and differ from the factory one. Adding 3 does for
            // plain numbers, 5511 becoming 5514, but 'I' plus 3 is 'L', which is no snap code, so
            // snap and layer settings get named values.
            const QVariant other =
                default_settings::type(i) == setting_colour    ? QVariant(QColor(7, 8, 9))
                : default_settings::type(i) == setting_boolean ? QVariant(!factory.boolean(i))
                : i == ds_PCB_grid_snap                        ? QVariant(snap_none)
                : (i == ds_PCB_pad_layer_from || i == ds_PCB_pad_layer_to ||
                   i == ds_PCB_via_layer_from || i == ds_PCB_via_layer_to)
                    ? QVariant(layer_silk_top)
                    : QVariant(factory.value(i).toInt() + 3);
            // Checked by itself, since a refused value would otherwise look like an entry that
            // reaches no field.
            QVERIFY2(one.set_value(i, other), qPrintable(default_settings::key(i)));
            // Compares the whole table after a single change, so two entries sharing a field fail
            // here, with both keys in the message.
            for (int j = 0; j < default_setting_count; ++j) {
                const bool moved = one.value(j) != factory.value(j);
                QVERIFY2(moved == (j == i),
                         qPrintable(default_settings::key(i) + QLatin1String(" moved ") +
                                    default_settings::key(j)));
            }
            default_settings copy = one;
            QCOMPARE(copy.value(i), one.value(i));
        }
    }
};

KORVEL_TEST_MAIN(test_default_settings)
#include "test_default_settings.moc"
