// The demo game: match each word to its picture. Click a word, then the
// picture it names; a right match rings a chime and scores a star.

import flash.display.Graphics;
import flash.display.Sprite;
import flash.events.MouseEvent;
import flash.text.TextField;
import flash.text.TextFormat;

// The chime, a sound embedded in the movie (made by the build).
@:sound("chime.wav") class Chime extends flash.media.Sound {}

class Game extends Sprite {
    static var WORDS = ["sun", "apple", "tree", "sea"];
    static var COLOURS = [0xFFD020, 0xE03030, 0x30A040, 0x3070E0];

    var chosen:Int = -1;
    var score:Int = 0;
    var wordCards:Array<Sprite> = [];
    var status:TextField;
    var chimeAt:Float = 0;

    static function main() {
        flash.Lib.current.addChild(new Game());
    }

    public function new() {
        super();
        graphics.beginFill(0xFFF8E0);
        graphics.drawRect(0, 0, 721, 609);
        graphics.endFill();
        addChild(label("Match the word to the picture!", 30, 24, 660, 34, 0x204080));
        var order = [2, 0, 3, 1];  // the pictures are not in the words' order
        for (i in 0...4) {
            var card = card(WORDS[i], 60, 110 + i * 110);
            var index = i;
            card.addEventListener(MouseEvent.CLICK, function(_) choose(index));
            wordCards.push(card);
            addChild(card);
            var picture = picture(order[i], 420, 110 + i * 110);
            var pictureIndex = order[i];
            picture.addEventListener(MouseEvent.CLICK, function(_) match(pictureIndex));
            addChild(picture);
        }
        status = label("Stars: 0", 30, 560, 660, 34, 0x806000);
        addChild(status);
    }

    function label(text:String, x:Float, y:Float, w:Float, h:Float, colour:Int):TextField {
        var field = new TextField();
        field.defaultTextFormat = new TextFormat("_sans", 26, colour, true);
        field.selectable = false;
        field.text = text;
        field.x = x;
        field.y = y;
        field.width = w;
        field.height = h;
        return field;
    }

    // A rounded card with a border, drawn as two fills: a stroked round
    // rectangle leaves a stray dot where its outline starts.
    static function roundCard(g:Graphics, w:Float, h:Float, corner:Float, border:Float, borderColour:Int, fill:Int) {
        g.beginFill(borderColour);
        g.drawRoundRect(0, 0, w, h, corner, corner);
        g.endFill();
        g.beginFill(fill);
        g.drawRoundRect(border, border, w - 2 * border, h - 2 * border, corner - border, corner - border);
        g.endFill();
    }

    function card(word:String, x:Float, y:Float):Sprite {
        var s = new Sprite();
        roundCard(s.graphics, 220, 80, 24, 3, 0xF09020, 0xFFE8B0);
        var t = label(word, 20, 20, 180, 40, 0x204080);
        t.mouseEnabled = false;
        s.addChild(t);
        s.x = x;
        s.y = y;
        s.buttonMode = true;
        return s;
    }

    function picture(index:Int, x:Float, y:Float):Sprite {
        var s = new Sprite();
        roundCard(s.graphics, 220, 90, 20, 2, 0x604020, 0xFFFFFF);
        s.graphics.beginFill(COLOURS[index]);
        switch (index) {
            case 0: s.graphics.drawCircle(110, 45, 32);
            case 1: s.graphics.drawCircle(110, 48, 28);
            case 2: s.graphics.drawRect(95, 20, 30, 55);
            default: s.graphics.drawRect(20, 50, 180, 30);
        }
        s.graphics.endFill();
        s.x = x;
        s.y = y;
        s.buttonMode = true;
        return s;
    }

    function choose(index:Int) {
        chosen = index;
        for (i in 0...wordCards.length)
            wordCards[i].alpha = (i == index) ? 1.0 : 0.6;
    }

    function match(pictureIndex:Int) {
        if (chosen < 0)
            return;
        if (pictureIndex == chosen) {
            score++;
            status.text = "Stars: " + score + "  Well done!";
            chime();
        } else {
            status.text = "Stars: " + score + "  Try again!";
        }
        chosen = -1;
        for (card in wordCards)
            card.alpha = 1.0;
    }

    function chime() {
        new Chime().play();
    }
}
